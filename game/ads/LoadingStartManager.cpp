#include "game/ads/LoadingStartManager.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/AppState.h"
#include "engine/tween/Tweens.h"
#include "game/ads/AdConsent.h"
#include "game/ads/AppOpenAdManager.h"
#include "game/ads/TesselAdManager.h"
#include "sdk/appopen/IAppOpenAds.h"
#include "sdk/core/Services.h"

namespace Tessel {

using Engine::Log;

void LoadingStartManager::Awake() {
  appOpenAdManager = &AppOpenAdManager::Instance();
  instance = this;
}

void LoadingStartManager::OnDestroy() {
  if (instance.Get() == this) instance.Reset();
}

void LoadingStartManager::Start() {
  if (popupGDPR) popupGDPR->ActionClose = [this] { Init(); };
  Engine::AppState::SubscribePause(*this, [this](bool paused) { OnAppStateChanged(paused); });
  if (!popupGDPR) {
    Log::Warning("LoadingStartManager: no consent popup; starting without asking");
    Init();
  } else if (popupGDPR->IsChecked()) {
    Init();
  }
}

void LoadingStartManager::Init() {
  if (started) return;
  started = true;
  Log::Info("Init Splash");
  StartAdServices();
  Engine::World& world = Engine::World::Current();
  world.DontDestroyOnLoad(&gameObject());
  loadSceneAsync = world.LoadSceneAsync(kMainScene, Engine::LoadSceneMode::Single);
  if (!imgLoading) {
    Log::Warning("LoadingStartManager: no loading bar; fading out once the main scene is in");
    StartRoutine(FadeOut());
    return;
  }
  Engine::Tweens::FillAmount(*imgLoading, kBarBeforeLoaded, timeLoading)
      .SetEase(Engine::Ease::OutQuint)
      .SetLink(*this)
      .OnComplete([this] { OnBarAlmostFull(); });
}

// Both services hear the consent answer before they start.
void LoadingStartManager::StartAdServices() {
  TesselAdManager::Init();
  Sdk::IAppOpenAds& appOpen = Sdk::Services::AppOpenAds();
  appOpen.SetUserConsent(AdConsent::IsGiven());
  appOpen.Initialize(*this, [this] { appOpenAdManager->LoadAd(); });
}

void LoadingStartManager::OnBarAlmostFull() {
  if (objSpine) objSpine->SetActive(false);
  StartRoutine(FadeOut());
}

Engine::Routine LoadingStartManager::FadeOut() {
  co_await Engine::WaitUntil{[this] { return !loadSceneAsync || loadSceneAsync->isDone; }};
  if (imgLoading) Engine::Tweens::FillAmount(*imgLoading, 1, kBarFillSeconds);
  if (!group) co_return;
  Engine::Tweens::Fade(*group, 0, kFadeSeconds).SetLink(*this).OnComplete([this] {
    if (group) Engine::World::Current().Destroy(&group->gameObject());
  });
}

void LoadingStartManager::OnAppStateChanged(bool paused) {
  Log::Info(std::string("App State is ") + (paused ? "Background" : "Foreground"));
  if (!paused) appOpenAdManager->ShowAdIfAvailable();
}

}  // namespace Tessel
