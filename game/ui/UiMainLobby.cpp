#include "game/ui/UiMainLobby.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/audio/SoundManager.h"
#include "game/core/GameManager.h"
#include "game/data/PlayerDataManager.h"
#include "game/ui/UIInsta.h"
#include "game/ui/UILevelMakeUp.h"

namespace Tessel::UI {

namespace {
constexpr int hackGold = 100000;

const Engine::OperationTable<UiMainLobby> operations{
    {"Init", &UiMainLobby::Init},
    {"OnClickBtnPlay", &UiMainLobby::OnClickBtnPlay},
    {"OnClickBtnLevel", &UiMainLobby::OnClickBtnLevel},
    {"OnClickBtnInsta", &UiMainLobby::OnClickBtnInsta},
    {"OnClickBtnSetting", &UiMainLobby::OnClickBtnSetting},
    {"ShowAniHide", &UiMainLobby::ShowAniHide},
    {"ActiveMainLobby", &UiMainLobby::ActiveMainLobby},
    {"Hack", &UiMainLobby::Hack},
};
}  // namespace

bool UiMainLobby::Invoke(std::string_view operation) { return operations.Call(*this, operation); }

void UiMainLobby::Awake() {
  UICanvas::Awake();
  Bind(btnHide, &UiMainLobby::OnClickBtnPlay);
  Bind(btnSetting, &UiMainLobby::OnClickBtnSetting);
  Bind(btnInsta, &UiMainLobby::OnClickBtnInsta);
  Bind(btnLevel, &UiMainLobby::OnClickBtnLevel);
  Init();
}

void UiMainLobby::Bind(const Engine::Ref<Engine::Button>& button, void (UiMainLobby::*handler)()) {
  if (!button) return;
  // The button may outlive the screen; the handle then reads null.
  button->onClick.AddListener([target = Engine::Ref<UiMainLobby>(this), handler] {
    if (UiMainLobby* lobby = target.Get()) (lobby->*handler)();
  });
}

void UiMainLobby::Show(bool isShown, bool isHideMain) {
  UICanvas::Show(isShown, isHideMain);
  if (isShown) Init();
}

void UiMainLobby::Init() {
  if (btnHide) btnHide->gameObject().SetActive(true);
}

void UiMainLobby::OnClickBtnPlay() {
  GameManager* manager = GameManager::Instance();
  PlayerDataManager* data = PlayerDataManager::Instance();
  if (!manager || !data) {
    Engine::Log::Warning("UiMainLobby: play needs the GameManager and the PlayerDataManager");
    return;
  }
  // NumLevel is the build index of the level to play; LoadChooseLevel adds the 1 back.
  manager->LoadChooseLevel(data->GetNumLevel() - 1);
  Show(false, true);
  PlayButtonSound();
}

void UiMainLobby::OnClickBtnLevel() {
  if (UILevelMakeUp* list = Registry() ? Registry()->uiLevelMakeUp.Get() : nullptr) {
    list->Show(true, true);
    list->Init();
  }
  PlayButtonSound();
}

void UiMainLobby::OnClickBtnInsta() {
  PlayButtonSound();
  if (UIInsta* feed = Registry() ? Registry()->uiInsta.Get() : nullptr) {
    feed->Show(true, true);
    feed->Init();
  }
}

UiController* UiMainLobby::Registry() {
  GameManager* manager = GameManager::Instance();
  return manager ? manager->UiController() : nullptr;
}

void UiMainLobby::OnClickBtnSetting() { PlayButtonSound(); }

void UiMainLobby::ShowAniHide() { Show(false, true); }

void UiMainLobby::ActiveMainLobby() { Show(true, true); }

void UiMainLobby::Hack() {
  if (GameManager* manager = GameManager::Instance()) manager->Profile().AddGold(hackGold, "");
}

void UiMainLobby::PlayButtonSound() {
  if (SoundManager* sound = SoundManager::Instance()) sound->PlaySoundButton();
}

}  // namespace Tessel::UI
