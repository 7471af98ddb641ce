#include "game/ui/UIUpgrade.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/prefs/PreferenceStore.h"
#include "game/ads/TesselAdManager.h"
#include "game/audio/SoundManager.h"
#include "game/core/LevelConversation.h"
#include "game/data/PrefabStorage.h"
#include "game/level/EndAction.h"
#include "game/ui/ItemBGActor.h"
#include "game/ui/LevelLink.h"

namespace Tessel::UI {

namespace {

const Engine::OperationTable<UIUpgrade> operations{
    {"Init", &UIUpgrade::Init},
    {"OnClickBtnUpgrade", &UIUpgrade::OnClickBtnUpgrade},
    {"OnClickBtnClose", &UIUpgrade::OnClickBtnClose},
    {"OnReward", &UIUpgrade::OnReward},
};

void PlayButtonSound() {
  if (SoundManager* sound = SoundManager::Instance()) sound->PlaySoundButton();
}

}  // namespace

bool UIUpgrade::Invoke(std::string_view operation) { return operations.Call(*this, operation); }

void UIUpgrade::Awake() {
  UICanvas::Awake();
  const Engine::Ref<UIUpgrade> screen(this);
  if (btnUpgrade)
    btnUpgrade->onClick.AddListener([screen] {
      if (UIUpgrade* self = screen.Get()) self->OnClickBtnUpgrade();
    });
  if (btnClose)
    btnClose->onClick.AddListener([screen] {
      if (UIUpgrade* self = screen.Get()) self->OnClickBtnClose();
    });
}

void UIUpgrade::Init() {
  isClickClose = false;
  const Engine::PreferenceStore* prefs = Engine::World::Current().preferences;
  isWatchVideo = prefs && prefs->GetInt(upgradeFirstKey, 0) != 0;
  if (SoundManager* sound = SoundManager::Instance()) sound->PlaySoundReward();
  if (Engine::GameObject* photo = itemBgActor.Get()) Engine::World::Current().Destroy(photo);
  itemBgActor.Reset();
  // The first upgrade of an installation cannot be declined.
  if (btnClose) btnClose->gameObject().SetActive(isWatchVideo);
  if (iconVideo) iconVideo->SetActive(isWatchVideo);
  MakePhoto();
}

void UIUpgrade::MakePhoto() {
  PrefabStorage* storage = PrefabStorage::Instance();
  const TypeLevel type = LevelLink::LevelType();
  if (!storage || !storage->itemBgActor.Has(type)) {
    Engine::Log::Warning("UIUpgrade: no character photo for " + ToString(type));
    return;
  }
  itemBgActor = Engine::World::Current().Instantiate(storage->itemBgActor.Get(type),
                                                     parentBGActor ? &parentBGActor->gameObject() : nullptr);
  // The items chosen in this level.
  if (ItemBGActor* photo = itemBgActor ? itemBgActor->GetComponent<ItemBGActor>() : nullptr) photo->Init();
}

void UIUpgrade::OnClickBtnUpgrade() {
  PlayButtonSound();
  if (!isWatchVideo) {
    OnReward();
    return;
  }
  TesselAdManager::ShowAdsReward(
      [screen = Engine::Ref<UIUpgrade>(this)] {
        if (UIUpgrade* self = screen.Get()) self->OnReward();
      },
      placement, true);
}

void UIUpgrade::OnReward() {
  if (EndAction* finale = LevelLink::Finale("the upgraded look")) finale->ChangeSecond();
  // A watched video for the likes, also when the upgrade was free.
  if (LevelConversation* conversation = LevelLink::Conversation()) ++conversation->numWatchVideo;
  Show(false, true);
  if (Engine::PreferenceStore* prefs = Engine::World::Current().preferences)
    prefs->SetInt(upgradeFirstKey, 1);
}

void UIUpgrade::OnClickBtnClose() {
  if (isClickClose) return;
  isClickClose = true;
  PlayButtonSound();
  if (EndAction* finale = LevelLink::Finale("the camera screen")) finale->ShowCam();
  Show(false, true);
}

}  // namespace Tessel::UI
