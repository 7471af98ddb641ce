#pragma once

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "game/ui/ItemChoose.h"
#include "game/ui/UICanvas.h"

namespace Tessel::UI {

// The overlay of a level's steps: the item offer with its cards and Next button, which the
// tools fill, open and answer, and the mark the face-mask tools show while a mask rests.
class UIGameplay : public UICanvas {
 public:
  // Set by designers.
  Engine::Ref<Engine::GameObject> UIChoose;  // the offer panel
  std::vector<Engine::Ref<ItemChoose>> itemChooses;
  Engine::Ref<Engine::Button> btnNext;  // the tools show it and bind their own handler
  Engine::Ref<Engine::GameObject> objMask;

  // Hides the mask mark and the offer panel.
  void ResetUI();
  // Hides the offer panel and its Next button: the button belongs to the panel, taken or
  // skipped, and would otherwise stay on screen doing nothing.
  void ClosePanel();
};

}  // namespace Tessel::UI
