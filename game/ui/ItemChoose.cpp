#include "game/ui/ItemChoose.h"

#include "game/ads/TesselAdManager.h"
#include "game/audio/SoundManager.h"
#include "game/core/GameManager.h"
#include "game/core/LevelConversation.h"
#include "game/core/UiController.h"
#include "game/level/LevelController.h"
#include "game/ui/LevelLink.h"
#include "game/ui/UIGameplay.h"

namespace Tessel::UI {

namespace {
const Engine::OperationTable<ItemChoose> operations{
    {"OnClickBtnChoose", &ItemChoose::OnClickBtnChoose},
    {"ChooseLvl", &ItemChoose::ChooseLvl},
};

void Scale(Engine::Transform& transform, float uniform) { transform.localScale = {uniform, uniform, 1}; }
}  // namespace

bool ItemChoose::Invoke(std::string_view operation) { return operations.Call(*this, operation); }

void ItemChoose::Init(Engine::SpritePtr icon, bool isVideo, float numScale, int numChoose) {
  numBtn = numChoose;
  // Added on every set-up; isTouchBtn lets only the first call of a tap act.
  if (btnChoose)
    btnChoose->onClick.AddListener([card = Engine::Ref<ItemChoose>(this)] {
      if (ItemChoose* self = card.Get()) self->OnClickBtnChoose();
    });
  if (Engine::UiImage* image = imgIcon.Get()) {
    image->sprite = std::move(icon);
    image->SetNativeSize();
    Scale(image->transform(), numScale);
  }
  if (objVideo) objVideo->SetActive(isVideo);
  isWatchVideo = isVideo;
  isTouchBtn = false;
  Scale(transform(), isVideo ? videoCardScale : freeCardScale);
}

void ItemChoose::OnClickBtnChoose() {
  if (isTouchBtn) return;
  isTouchBtn = true;
  if (!isWatchVideo) {
    ChooseLvl();
    return;
  }
  TesselAdManager::ShowAdsReward(
      [card = Engine::Ref<ItemChoose>(this)] {
        if (ItemChoose* self = card.Get()) self->ChooseLvl();
      },
      placement, true);
  // Counted with the request, whether or not a video is then watched.
  if (LevelConversation* conversation = LevelLink::Conversation()) ++conversation->numWatchVideo;
}

void ItemChoose::ChooseLvl() {
  if (SoundManager* sound = SoundManager::Instance()) sound->PlaySoundButton();
  if (LevelController* controller = LevelLink::Controller("the item picked")) {
    controller->numChoose = numBtn;
    controller->isStopUI = true;
  }
  const GameManager* game = GameManager::Instance();
  const UiController* screens = game ? game->UiController() : nullptr;
  if (UIGameplay* gameplay = screens ? screens->uiGameplay.Get() : nullptr) gameplay->ClosePanel();
}

}  // namespace Tessel::UI
