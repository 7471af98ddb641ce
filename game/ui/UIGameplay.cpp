#include "game/ui/UIGameplay.h"

namespace Tessel::UI {

void UIGameplay::ResetUI() {
  if (objMask) objMask->SetActive(false);
  ClosePanel();
}

void UIGameplay::ClosePanel() {
  if (UIChoose) UIChoose->SetActive(false);
  if (btnNext) btnNext->gameObject().SetActive(false);
}

}  // namespace Tessel::UI
