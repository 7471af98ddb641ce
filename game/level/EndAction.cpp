/*
 * Plays the closing sequence of a level. Enter swaps the played character for the finished look
 * and opens the upgrade offer once the camera tween completes; EnterNoUpgrade skips the offer and
 * leads to the camera screen. ChangeSecond and ShowCam, called by the finale screens, rejoin that
 * path through StartCameraScreen, and GoWin closes it. A missing camera or upgrade screen falls
 * through to the next stage, so the sequence still moves on.
 */
#include "game/level/EndAction.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/render/Camera.h"
#include "engine/render/PhotoCamera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tweens.h"
#include "game/audio/SoundManager.h"
#include "game/core/GameManager.h"
#include "game/core/LevelManager.h"
#include "game/level/ActionBase.h"
#include "game/ui/UIEnd.h"
#include "game/ui/UIInGame.h"
#include "game/ui/UIUpgrade.h"
#include "game/ui/UiTop.h"

namespace Tessel {

namespace {

constexpr int kPraiseCount = 3;

const Engine::OperationTable<EndAction> kOperations{
    {"Enter", &EndAction::Enter},
    {"EnterNoUpgrade", &EndAction::EnterNoUpgrade},
    {"ChangeBackgroundFirst", &EndAction::ChangeBackgroundFirst},
    {"ChangeSecond", &EndAction::ChangeSecond},
    {"ShowCam", &EndAction::ShowCam},
    {"GoWin", &EndAction::GoWin},
};

// Null without a game manager, so every caller tests it before reaching for a screen.
UI::UiController* Screens() {
  const GameManager* gameManager = GameManager::Instance();
  return gameManager ? gameManager->UiController() : nullptr;
}

void SetShown(const Engine::Ref<Engine::GameObject>& object, bool shown) {
  if (object) object->SetActive(shown);
}

}  // namespace

void EndAction::Enter() {
  numChoose = 0;
  SetShown(objMain, false);
  SetShown(objFirst, true);
  SetBackground(bgFirst);
  PlayHappy(false);

  Engine::Camera* camera = ActionBase::MainCamera();
  if (!camera) {
    Engine::Log::Warning("EndAction.Enter: no camera; the upgrade offer opens at once");
    ShowUpgrade();
    ShowPraiseAtRandom();
    return;
  }
  // With isNotZoomCam the tween targets the size the camera already has, so nothing visibly
  // changes: it serves as a 1 second wait before the offer, against 1.5 seconds for the real zoom
  // to size 10.
  const float size = isNotZoomCam ? camera->orthographicSize : ActionBase::kZoomOutSize;
  const float seconds = isNotZoomCam ? kKeepFramingSeconds : kZoomOutSeconds;
  Engine::Tweens::OrthoSize(*camera, size, seconds).SetLink(*this).OnComplete([this] {
    ShowUpgrade();
    ShowPraiseAtRandom();
  });
}

void EndAction::EnterNoUpgrade() {
  // No tween is needed when the framing stays, and this path shows no praise image.
  if (isNotZoomCam) {
    StartCameraScreen();
    return;
  }
  Engine::Camera* camera = ActionBase::MainCamera();
  if (!camera) {
    Engine::Log::Warning("EndAction.EnterNoUpgrade: no camera; the camera screen follows at once");
    StartCameraScreen();
    ShowPraiseAtRandom();
    return;
  }
  // Both tweens last 1.5 seconds, so the completion hooked to the zoom alone also marks the end of
  // the move.
  Engine::Tweens::Move(camera->transform(), ActionBase::kWholeBodyPosition, kZoomOutSeconds).SetLink(*this);
  Engine::Tweens::OrthoSize(*camera, ActionBase::kZoomOutSize, kZoomOutSeconds)
      .SetLink(*this)
      .OnComplete([this] {
        StartCameraScreen();
        ShowPraiseAtRandom();
      });
}

void EndAction::ChangeBackgroundFirst() { SetBackground(bgFirst); }

void EndAction::ChangeSecond() {
  SetShown(fxStar, true);
  numChoose = 1;
  SetShown(objFirst, false);
  SetShown(objSecond, true);
  SetBackground(bgSecond);
  PlayHappy(true);
  // Comes last: StartCameraScreen prepares the photo at once, so the second look and its
  // background must already be in place.
  StartCameraScreen();
}

void EndAction::ShowCam() { StartCameraScreen(); }

void EndAction::GoWin() {
  if (LevelManager* levelManager = LevelManager::Instance())
    levelManager->StartLevel();
  else
    Engine::Log::Warning("EndAction.GoWin: no level manager; the level does not end");
  // Runs in both cases, so the camera screen closes even when no level manager is there to end the
  // level.
  ShowCameraScreen(false);
}

void EndAction::StartCameraScreen() {
  PreparePhoto();
  StartRoutine(CameraScreenRoutine());
}

// The finale is framed: the photo the player takes next finds the look's pictures made.
void EndAction::PreparePhoto() {
  if (Engine::PhotoCamera* camera = Engine::PhotoCamera::Installed()) camera->Prepare();
}

Engine::Routine EndAction::CameraScreenRoutine() {
  co_await Engine::WaitSeconds{kCameraScreenDelay};
  ShowCameraScreen(true);
}

void EndAction::SetBackground(const Engine::SpritePtr& sprite) {
  UI::UiTop* top = Screens() ? Screens()->uiTop.Get() : nullptr;
  if (!top || !top->imgBG) return;
  top->imgBG->sprite = sprite;
}

void EndAction::PlayHappy(bool second) {
  const LevelManager* levelManager = LevelManager::Instance();
  SoundManager* sound = SoundManager::Instance();
  // The sound is picked by the typeSex of the level's conversation, so a level without one stays
  // silent here.
  if (!sound || !levelManager || !levelManager->levelConversation) return;
  const TypeSex typeSex = levelManager->levelConversation->typeSex;
  if (second)
    sound->PlaySoundHappy2(typeSex);
  else
    sound->PlaySoundHappy1(typeSex);
}

void EndAction::ShowPraiseAtRandom() { ShowPraise(Engine::Random::Range(0, kPraiseCount)); }

void EndAction::ShowUpgrade() {
  PreparePhoto();  // both looks: the player picks one of them for the photo
  UI::UIUpgrade* upgrade = Screens() ? Screens()->uiUpgrade.Get() : nullptr;
  if (!upgrade) {
    Engine::Log::Warning("EndAction: no upgrade screen; the camera screen follows");
    StartCameraScreen();
    return;
  }
  upgrade->Show(true, true);
  upgrade->Init();
}

void EndAction::ShowCameraScreen(bool isShown) {
  if (UI::UIEnd* camera = Screens() ? Screens()->uiEnd.Get() : nullptr) camera->Show(isShown, false);
}

void EndAction::ShowPraise(int index) {
  if (UI::UIInGame* inGame = Screens() ? Screens()->uiInGame.Get() : nullptr) inGame->ScaleImg(index);
}

bool EndAction::Invoke(std::string_view operation) { return kOperations.Call(*this, operation); }

}  // namespace Tessel
