#include "game/ui/UiWin.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/tween/Tweens.h"
#include "game/ads/TesselAdManager.h"
#include "game/audio/SoundManager.h"
#include "game/core/GameManager.h"
#include "game/core/LevelConversation.h"
#include "game/core/UiController.h"
#include "game/data/PlayerDataManager.h"
#include "game/data/PrefabStorage.h"
#include "game/level/EndAction.h"
#include "game/ui/LevelLink.h"
#include "game/ui/PopupRateGame.h"
#include "game/ui/UIInsta.h"

namespace Tessel::UI {

namespace {

const Engine::OperationTable<UiWin> operations{
    {"Init", &UiWin::Init},
    {"OnClickBtnNext", &UiWin::OnClickBtnNext},
    {"OnClickBtnReplay", &UiWin::OnClickBtnReplay},
    {"OnClickBtnHome", &UiWin::OnClickBtnHome},
    {"OnClickBtnInsta", &UiWin::OnClickBtnInsta},
    {"OnRewardVideo", &UiWin::OnRewardVideo},
    {"CreateIconInsta", &UiWin::CreateIconInsta},
};

void PlayButtonSound() {
  if (SoundManager* sound = SoundManager::Instance()) sound->PlaySoundButton();
}

UiController* Registry() {
  GameManager* game = GameManager::Instance();
  return game ? game->UiController() : nullptr;
}

}  // namespace

bool UiWin::Invoke(std::string_view operation) { return operations.Call(*this, operation); }

UiWin::LikesRange UiWin::LikesRangeFor(int numWatchVideo) {
  if (numWatchVideo >= 3) return {10000, 100000};
  if (numWatchVideo == 2) return {7000, 10000};
  if (numWatchVideo == 1) return {3000, 7999};
  return {500, 1500};
}

void UiWin::Awake() {
  UICanvas::Awake();
  const Engine::Ref<UiWin> screen(this);
  auto bind = [&](const Engine::Ref<Engine::Button>& button, void (UiWin::*handler)()) {
    if (button)
      button->onClick.AddListener([screen, handler] {
        if (UiWin* self = screen.Get()) (self->*handler)();
      });
  };
  bind(btnNext, &UiWin::OnClickBtnNext);
  bind(btnReplay, &UiWin::OnClickBtnReplay);
  bind(BtnHome, &UiWin::OnClickBtnHome);
  bind(btnInsta, &UiWin::OnClickBtnInsta);
}

void UiWin::Init() {
  EndAction* finale = LevelLink::Finale("the win screen");
  if (finale && finale->fxStar) finale->fxStar->SetActive(false);

  const LevelConversation* conversation = LevelLink::Conversation();
  const LikesRange range = LikesRangeFor(conversation ? conversation->numWatchVideo : 0);
  numLike = Engine::Random::Range(range.from, range.to);
  StartLikes();

  if (ItemBGActor* old = itemBgActor.Get()) Engine::World::Current().Destroy(&old->gameObject());
  itemBgActor.Reset();

  ScheduleRate();

  style = finale ? finale->numChoose : 0;
  typeLevel = LevelLink::LevelType();
  MakePhoto(typeLevel, style);
  ShowBefore(typeLevel);
  CreateIconInsta();
}

void UiWin::StartLikes() {
  Engine::Tweens::Kill(*this);
  shownLikes = 0;
  auto write = [screen = Engine::Ref<UiWin>(this)](bool final) {
    UiWin* self = screen.Get();
    if (self && self->textNumLikes)
      self->textNumLikes->text = std::to_string(final ? self->numLike : self->shownLikes);
  };
  write(false);
  Engine::Tweens::To(*this, shownLikes, numLike, likesSeconds)
      .SetAutoKill(false)
      .OnUpdate([write] { write(false); })
      .OnComplete([write] { write(true); });
}

void UiWin::ScheduleRate() {
  Engine::PreferenceStore* prefs = Engine::World::Current().preferences;
  if (!prefs || prefs->GetInt(showRateKey, 0) != 0) return;
  prefs->SetInt(showRateKey, 1);
  StartRoutine(RateRoutine());
}

Engine::Routine UiWin::RateRoutine() {
  co_await Engine::WaitSeconds{rateDelay};
  if (PopupRateGame* popup = PopupRateGame::Instance())
    popup->Show();
  else
    Engine::Log::Warning("UiWin: no rate popup to show");
}

void UiWin::MakePhoto(TypeLevel type, int choice) {
  PrefabStorage* storage = PrefabStorage::Instance();
  const auto* templates = storage ? (choice != 0 ? &storage->itemBgActor : &storage->itemBgNormal) : nullptr;
  if (!templates || !templates->Has(type)) {
    Engine::Log::Always(Engine::LogLevel::Warning, "UiWin: no character photo for " + ToString(type));
    return;
  }
  Engine::GameObject* photo = Engine::World::Current().Instantiate(
      templates->Get(type), parentBGActor ? &parentBGActor->gameObject() : &gameObject());
  itemBgActor = photo ? photo->GetComponent<ItemBGActor>() : nullptr;
  if (!itemBgActor) {
    Engine::Log::Always(Engine::LogLevel::Warning,
                        "UiWin: the photo template " + templates->Get(type) + " is not a character photo");
    if (photo) Engine::World::Current().Destroy(photo);
    return;
  }
  itemBgActor->Init();
}

const Engine::SpritePtr* UiWin::BeforePicture(TypeLevel type) {
  const PlayerDataManager* data = PlayerDataManager::Instance();
  const auto* pictures = data && data->DataTexture ? &data->DataTexture->IconLevelMakeUp : nullptr;
  return pictures && pictures->Has(type) ? &pictures->Get(type) : nullptr;
}

void UiWin::ShowBefore(TypeLevel type) {
  if (!imgBefore) return;
  const Engine::SpritePtr* picture = BeforePicture(type);
  if (!picture) {
    Engine::Log::Always(Engine::LogLevel::Warning, "UiWin: no before picture for " + ToString(type));
    return;
  }
  imgBefore->sprite = *picture;
}

void UiWin::PrepareBefore(TypeLevel type) {
  const Engine::SpritePtr* picture = BeforePicture(type);
  if (imgBefore && picture) imgBefore->sprite = *picture;  // ShowBefore says what is missing
}

void UiWin::CreateIconInsta() {
  PlayerDataManager* data = PlayerDataManager::Instance();
  if (!data) return;
  const auto batch = PlayerDataManager::SaveTogether();
  const int n = data->GetNumTexture();
  if (ItemBGActor* photo = itemBgActor.Get()) photo->SetUpUIWin(n);
  data->SetNumStyle(n, style);
  data->SetNumLike(n, numLike);
  data->SetNumActorEnd(n, typeLevel);
  data->SetNumTexture(n + 1);
}

void UiWin::OnClickBtnNext() {
  PlayButtonSound();
  StartRoutine(LeaveRoutine(true));
}

Engine::Routine UiWin::LeaveRoutine(bool isShowInter) {
  co_await Engine::WaitSeconds{leaveDelay};
  OnBackPressed();
  if (isShowInter) TesselAdManager::ShowInterNoLoading(placementNext);
  if (GameManager* game = GameManager::Instance()) game->LoadLevel();
}

void UiWin::OnClickBtnReplay() {
  PlayButtonSound();
  TesselAdManager::ShowAdsReward(
      [screen = Engine::Ref<UiWin>(this)] {
        if (UiWin* self = screen.Get()) self->OnRewardVideo();
      },
      placementReplay, true);
}

void UiWin::OnRewardVideo() {
  if (!IsShow()) return;
  if (SoundManager* sound = SoundManager::Instance()) sound->PlaySoundReward();
  if (UiController* registry = Registry()) registry->ResetUIInGame();
  if (GameManager* game = GameManager::Instance()) game->LoadChooseLevel(game->numLevelNow - 1);
  OnBackPressed();
}

void UiWin::OnClickBtnHome() {
  PlayButtonSound();
  if (GameManager* game = GameManager::Instance()) game->ExitLevelNow();
  OnBackPressed();
}

void UiWin::OnClickBtnInsta() {
  PlayButtonSound();
  UiController* registry = Registry();
  UIInsta* feed = registry ? registry->uiInsta.Get() : nullptr;
  if (!feed) {
    Engine::Log::Warning("UiWin: no photo feed to open");
    return;
  }
  feed->Show(true, true);
  feed->Init();
}

}  // namespace Tessel::UI
