#pragma once

#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "game/ui/UICanvas.h"

namespace Tessel::UI {

// A popup that a tap on its background closes.
class UICanvasPopup : public UICanvas {
 public:
  Engine::Ref<Engine::Button> btnBG;  // full-screen, behind the popup's own controls

  void OnClickBG();

 protected:
  void Awake() override;
};

}  // namespace Tessel::UI
