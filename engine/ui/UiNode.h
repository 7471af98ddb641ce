#pragma once

#include "engine/core/Math.h"
#include "engine/ui/UiLayout.h"

namespace Engine {

class GameObject;
class Graphic;

// One graphic of a canvas as laid out this frame: where it is, how faded, whether the finger
// may hit it, and the viewport it is clipped to (scroll views).
struct UiNode {
  GameObject* object = nullptr;
  Graphic* graphic = nullptr;
  UiLayout::Placement placement;
  float alpha = 1;
  bool blocksRaycasts = true;
  bool clipped = false;
  Rect clip;  // y-up screen rectangle, when clipped
};

}  // namespace Engine
