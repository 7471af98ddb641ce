#include "game/ui/UISetting.h"

#include "engine/core/Log.h"
#include "engine/platform/Settings.h"
#include "engine/platform/UrlOpener.h"
#include "game/audio/SoundManager.h"
#include "game/core/GameManager.h"
#include "game/data/PlayerDataManager.h"

namespace Tessel::UI {

// One switch: how it is read and stored, and what else changes with it.
struct UISetting::Switch {
  bool (PlayerDataManager::*get)() const;
  void (PlayerDataManager::*set)(bool);
  void (*apply)(bool isOn);
};

namespace {

using Switch = UISetting::Switch;

const Engine::OperationTable<UISetting> operations{
    {"Open", &UISetting::Open},
    {"Close", &UISetting::Close},
    {"ToggleMusic", &UISetting::ToggleMusic},
    {"ToggleSound", &UISetting::ToggleSound},
    {"ToggleVibration", &UISetting::ToggleVibration},
    {"Rate", &UISetting::Rate},
};

void PlayButtonSound() {
  if (SoundManager* sound = SoundManager::Instance()) sound->PlaySoundButton();
}

void ApplyMusic(bool isOn) {
  if (SoundManager* sound = SoundManager::Instance()) sound->SettingMusic(isOn);
}

void ApplySound(bool isOn) {
  if (SoundManager* sound = SoundManager::Instance()) sound->SettingFxSound(isOn);
}

void ApplyVibration(bool isOn) {
  if (GameManager* game = GameManager::Instance()) game->isVibration = isOn;
}

constexpr Switch kMusic{&PlayerDataManager::GetMusicSetting, &PlayerDataManager::SetMusicSetting, ApplyMusic};
constexpr Switch kSound{&PlayerDataManager::GetSoundSetting, &PlayerDataManager::SetSoundSetting, ApplySound};
constexpr Switch kVibration{&PlayerDataManager::GetVibrationSetting, &PlayerDataManager::SetVibrationSetting,
                            ApplyVibration};

bool Stored(const Switch& which) {
  const PlayerDataManager* data = PlayerDataManager::Instance();
  return data && (data->*which.get)();
}

// Flips a stored setting and answers the new value.
bool Flip(const Switch& which) {
  PlayerDataManager* data = PlayerDataManager::Instance();
  if (!data) {
    Engine::Log::Error("settings panel: no player data store, the setting is not changed");
    return false;
  }
  const bool isOn = !(data->*which.get)();
  (data->*which.set)(isOn);
  return isOn;
}

}  // namespace

bool UISetting::Invoke(std::string_view operation) { return operations.Call(*this, operation); }

void UISetting::Awake() {
  UICanvas::Awake();
  const Engine::Ref<UISetting> panel(this);
  auto bind = [&panel](const Engine::Ref<Engine::Button>& button, void (UISetting::*handler)()) {
    if (button)
      button->onClick.AddListener([panel, handler] {
        if (UISetting* self = panel.Get()) (self->*handler)();
      });
  };
  bind(btnMusic, &UISetting::ToggleMusic);
  bind(btnSound, &UISetting::ToggleSound);
  bind(btnVibration, &UISetting::ToggleVibration);
  bind(btnRateUs, &UISetting::Rate);
  RestoreSettings();
}

void UISetting::RestoreSettings() {
  ShowPair(imgMusic, Stored(kMusic));
  ShowPair(imgSound, Stored(kSound));
  ShowPair(imgVibro, Stored(kVibration));
}

void UISetting::ShowPair(const ImagePair& pair, bool isOn) {
  if (pair[0]) pair[0]->SetActive(isOn);
  if (pair[1]) pair[1]->SetActive(!isOn);
}

void UISetting::ToggleMusic() { Toggle(kMusic, imgMusic); }
void UISetting::ToggleSound() { Toggle(kSound, imgSound); }
void UISetting::ToggleVibration() { Toggle(kVibration, imgVibro); }

void UISetting::Toggle(const Switch& which, const ImagePair& pair) {
  const bool isOn = Flip(which);
  ShowPair(pair, isOn);
  PlayButtonSound();
  which.apply(isOn);
}

void UISetting::Rate() {
  Engine::UrlOpener::Open(Engine::Settings::GetString(kStorePageSetting, kStorePageDefault));
}

void UISetting::Open() {
  gameObject().SetActive(true);
  isShow = true;
  if (GameManager* game = GameManager::Instance()) game->Pause();
  PlayButtonSound();
}

void UISetting::Close() {
  gameObject().SetActive(false);
  isShow = false;
  if (GameManager* game = GameManager::Instance()) game->Resume();
  PlayButtonSound();
}

}  // namespace Tessel::UI
