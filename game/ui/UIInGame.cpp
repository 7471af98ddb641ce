#include "game/ui/UIInGame.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/audio/SoundManager.h"
#include "game/core/GameManager.h"
#include "game/core/LevelConversation.h"
#include "game/core/LevelManager.h"
#include "game/data/DataTexture.h"
#include "game/data/PlayerDataManager.h"
#include "game/ui/LevelLink.h"

namespace Tessel::UI {

namespace {
const Engine::OperationTable<UIInGame> operations{
    {"Init", &UIInGame::Init},
    {"PlayFxConfetti1", &UIInGame::PlayFxConfetti1},
    {"FadeImg", &UIInGame::FadeImg},
    {"TweenDone", &UIInGame::TweenDone},
    {"OnClickBtnHome", &UIInGame::OnClickBtnHome},
};
}  // namespace

bool UIInGame::Invoke(std::string_view operation) { return operations.Call(*this, operation); }

void UIInGame::Show(bool isShown, bool) {
  UICanvas::Show(isShown, false);
  if (!isShown) return;
  Init();
  isTurnOn = true;
}

void UIInGame::Init() {
  // Level scenes start at build index 2, so the first level reads "1".
  if (const GameManager* game = GameManager::Instance(); game && txtCurentLevel)
    txtCurentLevel->text = std::to_string(game->numLevelNow - 1);
  // Added on every showing; isTurnOn lets only the first call of a tap act.
  if (BtnHome)
    BtnHome->onClick.AddListener([screen = Engine::Ref<UIInGame>(this)] {
      if (UIInGame* self = screen.Get()) self->OnClickBtnHome();
    });
}

void UIInGame::OnClickBtnHome() {
  // Once the camera tap has won the level, the win goes through in full (win screen, photo,
  // win event); leaving in its 0.3 s would advance the level with none of them.
  if (const LevelManager* level = LevelManager::Instance();
      level && level->Result() != LevelResult::NotDecided) {
    Engine::Log::Warning("UIInGame: the level is won; home waits for the win screen");
    return;
  }
  if (!isTurnOn) return;
  isTurnOn = false;
  if (SoundManager* sound = SoundManager::Instance()) sound->PlaySoundButton();
  if (GameManager* game = GameManager::Instance()) game->ExitLevelNow();
}

void UIInGame::ScaleImg(int num) {
  PlayFxConfetti1();
  const LevelConversation* conversation = LevelLink::Conversation();
  const TypeSex typeSex = conversation ? conversation->typeSex : TypeSex::BOY;
  SoundManager* sound = SoundManager::Instance();
  if (typeSex == TypeSex::CAT) {
    // The cat purrs its praise; it has no praise picture.
    if (sound) sound->PlaySoundCamThan(TypeSex::CAT, 0);
    return;
  }
  if (ShowPraisePicture(num) && sound) sound->PlaySoundCamThan(typeSex, num);
}

bool UIInGame::ShowPraisePicture(int num) {
  const PlayerDataManager* data = PlayerDataManager::Instance();
  const DataTexture* pictures = data ? data->DataTexture.get() : nullptr;
  if (!pictures || num < 0 || num >= static_cast<int>(pictures->spriteCamThan.size())) {
    Engine::Log::Error("UIInGame: no praise picture " + std::to_string(num));
    return false;
  }
  if (tweenScale) {
    // Off and on again, so the pop-in starts over even while it is still playing.
    tweenScale->gameObject().SetActive(false);
    tweenScale->gameObject().SetActive(true);
  }
  // The fade of an earlier praise may have left the picture see-through.
  if (tweenFade) tweenFade->DORewind();
  if (imgCamThan) {
    imgCamThan->sprite = pictures->spriteCamThan[num];
    imgCamThan->SetNativeSize();
  }
  return true;
}

void UIInGame::PlayFxConfetti1() {
  for (const auto* confetti : {&psConfetti1, &psConfetti2})
    if (Engine::ParticleSystem* system = confetti->Get()) system->Play();
}

void UIInGame::FadeImg() {
  if (tweenFade) tweenFade->DORestart();
}

void UIInGame::TweenDone() {
  if (tweenScale) tweenScale->gameObject().SetActive(false);
}

}  // namespace Tessel::UI
