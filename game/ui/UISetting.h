#pragma once

#include <array>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "game/ui/UICanvas.h"

namespace Tessel::UI {

// The settings panel: music, sound and vibration switches and a rate button. The game is paused
// while it is open. Each switch shows element 0 of its image pair when on, element 1 when off.
class UISetting : public UICanvas {
 public:
  using ImagePair = std::array<Engine::Ref<Engine::GameObject>, 2>;

  // Set by designers.
  Engine::Ref<Engine::Button> btnMusic;
  Engine::Ref<Engine::Button> btnSound;
  Engine::Ref<Engine::Button> btnVibration;
  Engine::Ref<Engine::Button> btnRateUs;
  ImagePair imgMusic;
  ImagePair imgSound;
  ImagePair imgVibro;

  // The game's store page: the build setting "store_page_url", else the address below.
  static constexpr const char* kStorePageSetting = "store_page_url";
  static constexpr const char* kStorePageDefault = "market://details?id=com.lumora.beauty.fix";

  void RestoreSettings();
  void ToggleMusic();
  void ToggleSound();
  void ToggleVibration();
  void Rate();
  // For the controls that open and close the panel.
  void Open();
  void Close();

  bool Invoke(std::string_view operation) override;

 protected:
  void Awake() override;

 public:
  struct Switch;

 private:
  static void ShowPair(const ImagePair& pair, bool isOn);
  void Toggle(const Switch& which, const ImagePair& pair);
};

}  // namespace Tessel::UI
