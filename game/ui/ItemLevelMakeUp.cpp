#include "game/ui/ItemLevelMakeUp.h"

#include <string>

#include "engine/core/Log.h"
#include "game/ads/TesselAdManager.h"
#include "game/audio/SoundManager.h"
#include "game/core/GameManager.h"
#include "game/data/PlayerDataManager.h"
#include "game/ui/UILevelMakeUp.h"

namespace Tessel::UI {

namespace {

const Engine::OperationTable<ItemLevelMakeUp> operations{
    {"OnClickBtnAll", &ItemLevelMakeUp::OnClickBtnAll},
    {"OnClickBtnPlay", &ItemLevelMakeUp::OnClickBtnPlay},
    {"OnClickBtnVideo", &ItemLevelMakeUp::OnClickBtnVideo},
    {"LoadLvl", &ItemLevelMakeUp::LoadLvl},
};

const Engine::Color kFree = Engine::Color::White();
const Engine::Color kLocked{0.2f, 0.2f, 0.2f, 1};

int DisplayLevel() {
  GameManager* manager = GameManager::Instance();
  return manager ? manager->DataLevel().DisplayLevel() : 1;
}

}  // namespace

bool ItemLevelMakeUp::Invoke(std::string_view operation) { return operations.Call(*this, operation); }

void ItemLevelMakeUp::Awake() {
  if (btnAll)
    btnAll->onClick.AddListener([entry = Engine::Ref<ItemLevelMakeUp>(this)] {
      if (ItemLevelMakeUp* self = entry.Get()) self->OnClickBtnAll();
    });
}

void ItemLevelMakeUp::Init(int numLvl) {
  isTouchDone = false;
  ShowPicture(numLvl);
  numLevelMakeUp = numLvl + 1;
  const PlayerDataManager* data = PlayerDataManager::Instance();
  const bool unlocked = data && data->GetUnlockLevelMakeUp(numLevelMakeUp);
  isWatchVideo = DisplayLevel() < numLevelMakeUp && !unlocked;
  if (imgLvl) imgLvl->color = isWatchVideo ? kLocked : kFree;
  if (objLock) objLock->SetActive(isWatchVideo);
  if (txtLvl) txtLvl->text = std::to_string(numLevelMakeUp);
}

void ItemLevelMakeUp::ShowPicture(int numLvl) {
  if (!imgLvl) return;
  const GameManager* manager = GameManager::Instance();
  const PlayerDataManager* data = PlayerDataManager::Instance();
  if (!manager || numLvl < 0 || numLvl >= static_cast<int>(manager->numLevelType.size())) {
    Engine::Log::Warning("ItemLevelMakeUp: no level at index " + std::to_string(numLvl) +
                         "; the list has more entries than the game has levels");
    imgLvl->sprite = nullptr;
    return;
  }
  const TypeLevel type = manager->numLevelType[static_cast<size_t>(numLvl)];
  if (!data || !data->DataTexture || !data->DataTexture->IconLevelMakeUp.Has(type)) {
    Engine::Log::Warning("ItemLevelMakeUp: no IconLevelMakeUp picture for " + ToString(type));
    imgLvl->sprite = nullptr;
    return;
  }
  imgLvl->sprite = data->DataTexture->IconLevelMakeUp.Get(type);
  imgLvl->SetNativeSize();
}

void ItemLevelMakeUp::OnClickBtnAll() {
  if (isTouchDone) return;
  isTouchDone = true;
  if (isWatchVideo)
    OnClickBtnVideo();
  else
    OnClickBtnPlay();
}

void ItemLevelMakeUp::OnClickBtnVideo() {
  isTouchDone = true;
  // Without a video the facade tells the player; the entry stays spent until the list refills.
  TesselAdManager::ShowAdsReward(
      [entry = Engine::Ref<ItemLevelMakeUp>(this)] {
        if (ItemLevelMakeUp* self = entry.Get()) self->LoadLvl();
      },
      placement, true);
}

void ItemLevelMakeUp::OnClickBtnPlay() {
  LoadLvl();
  if (SoundManager* sound = SoundManager::Instance()) sound->PlaySoundButton();
}

void ItemLevelMakeUp::LoadLvl() {
  const auto batch = PlayerDataManager::SaveTogether();
  if (PlayerDataManager* data = PlayerDataManager::Instance()) {
    data->SetNumNow(0);
    data->SetUnlockLevelMakeUp(numLevelMakeUp);
  }
  if (GameManager* manager = GameManager::Instance())
    manager->LoadChooseLevel(numLevelMakeUp);
  else
    Engine::Log::Warning("ItemLevelMakeUp: choosing a level needs the GameManager");
  if (UILevelMakeUp* list = uiLevelMakeUp.Get()) list->OnBackPressed();
}

}  // namespace Tessel::UI
