#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Scene.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiImage.h"
#include "game/ui/PopupGDPR.h"

namespace Tessel {

class AppOpenAdManager;

// The start-up scene's loading screen. On the first run it waits for the consent popup; then it
// starts both ad services, loads the main scene in the background while the bar fills for at
// least timeLoading seconds, and fades the screen out. Its object is kept for the rest of the run
// to show an app-open ad whenever the game comes back to the foreground.
class LoadingStartManager : public Engine::Component {
 public:
  static constexpr int kMainScene = 1;
  static constexpr float kBarBeforeLoaded = 0.9f;
  static constexpr float kBarFillSeconds = 0.1f;
  static constexpr float kFadeSeconds = 0.2f;

  static LoadingStartManager* Instance() { return instance.Get(); }

  // Set by designers.
  Engine::Ref<Engine::CanvasGroup> group;
  Engine::Ref<Engine::UiImage> imgLoading;
  float timeLoading = 5;
  Engine::Ref<UI::PopupGDPR> popupGDPR;
  Engine::Ref<Engine::GameObject> objSpine;

  std::shared_ptr<Engine::AsyncOperation> loadSceneAsync;
  AppOpenAdManager* appOpenAdManager = nullptr;

  // Starts the ad services and the main scene's load; runs once (the consent popup's close
  // action on the first run).
  void Init();
  void OnAppStateChanged(bool paused);
  bool IsStarted() const { return started; }
  // The loading screen is up: its canvas goes once it has faded out.
  bool IsScreenShown() const { return static_cast<bool>(group); }

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void StartAdServices();
  void OnBarAlmostFull();
  Engine::Routine FadeOut();

  inline static Engine::Ref<LoadingStartManager> instance;
  bool started = false;
};

}  // namespace Tessel
