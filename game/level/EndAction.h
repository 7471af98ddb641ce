#pragma once

#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"

namespace Tessel {

// The finale of a level: the finished look replaces the played character, the camera frames
// the whole body, the style upgrade is offered (in most level types), then the camera screen
// opens and its tap ends the level with a win. numChoose keeps the look shown for the win
// screen until the level scene is unloaded.
class EndAction : public Engine::Component {
 public:
  static constexpr float kCameraScreenDelay = 1;  // seconds of game time
  static constexpr float kZoomOutSeconds = 1.5f;
  static constexpr float kKeepFramingSeconds = 1;

  // Set by designers.
  Engine::Ref<Engine::GameObject> objMain;    // the character as played
  Engine::Ref<Engine::GameObject> objFirst;   // the finished look
  Engine::SpritePtr bgFirst;                  // its background, shown in the top bar
  Engine::Ref<Engine::GameObject> objSecond;  // the upgraded look
  Engine::SpritePtr bgSecond;
  Engine::Ref<Engine::GameObject> fxStar;  // sparkle of the upgraded look
  bool isNotZoomCam = false;               // keep the camera's framing at the end

  int numChoose = 0;  // 0 finished look, 1 upgraded look

  // Called by the level controller.
  void Enter();
  void EnterNoUpgrade();
  void ChangeBackgroundFirst();
  // Called by the finale screens.
  void ChangeSecond();
  void ShowCam();
  void GoWin();

  bool Invoke(std::string_view operation) override;

 protected:
  // The screens the finale opens; tests watch them here.
  virtual void ShowUpgrade();
  virtual void ShowCameraScreen(bool isShown);
  virtual void ShowPraise(int index);

 private:
  void SetBackground(const Engine::SpritePtr& sprite);
  void ShowPraiseAtRandom();
  void PlayHappy(bool second);
  Engine::Routine CameraScreenRoutine();
  void StartCameraScreen();
  static void PreparePhoto();
};

}  // namespace Tessel
