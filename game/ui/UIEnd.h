#pragma once

#include <string_view>

#include "engine/core/Ref.h"
#include "engine/tween/DesignerTween.h"
#include "engine/ui/Button.h"
#include "game/ui/UICanvas.h"

namespace Tessel::UI {

// The camera screen of a level's finale: its button takes the photo with a flash and a shutter
// sound, and the level ends with a win.
class UIEnd : public UICanvas {
 public:
  // Set by designers.
  Engine::Ref<Engine::Button> btnCamera;
  Engine::Ref<Engine::DesignerTween> fxNhay;  // the flash; its object is hidden until the first tap

  bool isTouchBtnCam = false;  // tapped since the screen was shown

  // The base show, never hiding the main screens; showing also readies the camera button.
  void Show(bool isShown, bool isHideMain) override;
  void OnClickBtnCam();

  bool Invoke(std::string_view operation) override;

 protected:
  void Awake() override;
};

}  // namespace Tessel::UI
