#pragma once

#include <string_view>

#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "game/ui/UICanvas.h"

namespace Tessel::UI {

class UiController;

// The screen between levels: the play button loads the player's current level; the other
// buttons open the bonus-level list and the photo feed, and the settings button clicks.
// It keeps no state between showings.
class UiMainLobby : public UICanvas {
 public:
  // Set by designers.
  Engine::Ref<Engine::Button> btnHide;  // the play button
  Engine::Ref<Engine::Button> btnLevel;
  Engine::Ref<Engine::Button> btnInsta;
  Engine::Ref<Engine::Button> btnSetting;

  Engine::Button* BtnPlay() const { return btnHide.Get(); }

  // The base show; showing also runs Init.
  void Show(bool isShown, bool isHideMain) override;
  void Init();  // makes the play button visible

  void OnClickBtnPlay();
  void OnClickBtnLevel();
  void OnClickBtnInsta();
  // Only the click sound: the settings panel opens through its own control.
  void OnClickBtnSetting();

  // For designer-bound controls and animation events.
  void ShowAniHide();
  void ActiveMainLobby();
  void Hack();  // 100000 coins, for testing on a device

  bool Invoke(std::string_view operation) override;

 protected:
  void Awake() override;

 private:
  void Bind(const Engine::Ref<Engine::Button>& button, void (UiMainLobby::*handler)());
  static void PlayButtonSound();
  static UiController* Registry();
};

}  // namespace Tessel::UI
