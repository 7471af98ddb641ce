#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace Tessel::UI {

// Covers the screen and freezes game time while there is no connection. Checks every `interval`
// seconds while online and every second while offline, in real time (the game time it stops
// cannot be the clock that ends the stop). The remote switch "config_check_internet" turns the
// checks off. The blocker panel is the first child of this object.
class PopupNoInternet : public Engine::Component {
 public:
  static constexpr const char* kCheckKey = "config_check_internet";

  float interval = 10;
  float timeCheckInternet = 0;    // seconds since the last check
  float timeToCheckInternet = 0;  // seconds from the last check to the next

  bool IsBlocking() const;

 protected:
  void Awake() override;
  void Update() override;

 private:
  void Check();
  Engine::GameObject* Panel() const;
  void SetPanelShown(bool shown);
};

}  // namespace Tessel::UI
