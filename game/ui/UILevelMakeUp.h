#pragma once

#include <string_view>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "game/ui/ItemLevelMakeUp.h"
#include "game/ui/UICanvas.h"

namespace Tessel::UI {

// The bonus-level list opened from the lobby: every level with its character, the highest
// level first. While it is open the lobby's level button is hidden.
class UILevelMakeUp : public UICanvas {
 public:
  // Set by designers: the entries in list order (no more than there are levels), and the
  // list's close control.
  std::vector<Engine::Ref<ItemLevelMakeUp>> itemLevelMakeUp;
  Engine::Ref<Engine::Button> btnBack;

  // Fills the list; the lobby shows the screen and then calls it.
  void Init();
  // Closes the list and brings the lobby's level button back.
  void OnBackPressed() override;

  bool Invoke(std::string_view operation) override;

 protected:
  void Awake() override;
};

}  // namespace Tessel::UI
