#include "game/ui/UICanvasPopup.h"

namespace Tessel::UI {

void UICanvasPopup::Awake() {
  UICanvas::Awake();
  const Engine::Ref<UICanvasPopup> popup(this);
  if (btnBG)
    btnBG->onClick.AddListener([popup] {
      if (UICanvasPopup* self = popup.Get()) self->OnClickBG();
    });
}

void UICanvasPopup::OnClickBG() { Show(false, true); }

}  // namespace Tessel::UI
