#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace Tessel::UI::Shop {

class StagePosition;

// The lobby's floor seen from the front. Every child with a StagePosition is placed on screen
// from its stage position: farther back is higher up and smaller and drawn first, height lifts
// it, and it faces left or right with its yaw. The floor ends at the stage's walls.
class Stage : public Engine::Component {
 public:
  Engine::Vector2 origin;     // anchored position of the stage point (0, 0, 0)
  float pixelsPerUnit = 100;  // at depth 0
  float depthRise = 30;       // screen pixels up per unit of depth
  float depthShrink = 0.06f;  // the scale at depth z is 1 / (1 + z × depthShrink)
  Engine::Vector2 wallsX{-3.5f, 3.5f};
  Engine::Vector2 wallsZ{-2, 4};

  // The stage of an object: its parent's Stage, if any.
  static Stage* Of(const Engine::Component& onStage);
  // The other occupants of the stage, for bumping into.
  std::vector<StagePosition*> Occupants() const;

  float ScaleAt(float z) const { return 1 / (1 + z * depthShrink); }
  Engine::Vector2 ScreenPoint(Engine::Vector3 position) const;
  // Places every occupant now; also done each frame after the frame's moves.
  void Arrange();

 protected:
  void LateUpdate() override { Arrange(); }
};

}  // namespace Tessel::UI::Shop
