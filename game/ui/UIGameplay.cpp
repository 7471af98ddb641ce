#include "game/ui/UIGameplay.h"

namespace Tessel::UI {

void UIGameplay::ResetUI() {
  if (objMask) objMask->SetActive(false);
  if (UIChoose) UIChoose->SetActive(false);
}

}  // namespace Tessel::UI
