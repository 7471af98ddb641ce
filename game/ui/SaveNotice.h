#pragma once

#include "engine/core/Component.h"

namespace Tessel::UI {

// Tells the player, once a run, that their save was damaged and the game started fresh, and that
// progress cannot be saved on this device: in the message dialog, as soon as the lobby shows with
// the loading screen gone, so the message never hides under it or the consent popup before it.
class SaveNotice : public Engine::Component {
 public:
  static constexpr const char* damagedText = "Your save was damaged. The game starts fresh.";
  static constexpr const char* notSavedText = "Progress can't be saved on this device.";

 protected:
  void Update() override;

 private:
  static bool LobbyInView();

  bool toldDamaged = false;
  bool toldNotSaved = false;
};

}  // namespace Tessel::UI
