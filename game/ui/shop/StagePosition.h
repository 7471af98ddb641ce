#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace Tessel::UI::Shop {

// Where a figure or pet stands on a stage that is drawn from the front: x to the right, y up,
// z away from the viewer, in stage units. A Stage above it turns this into a place and size on
// screen; without one (the avatar screen's preview) the object stays where it was laid out.
class StagePosition : public Engine::Component {
 public:
  Engine::Vector3 position;
  float yaw = 90;    // facing, degrees about the vertical: 0 = away from the viewer, 90 = to the right
  float size = 1;    // scale at the stage's front line
  float radius = 0;  // footprint that others bump into; 0 = none
};

}  // namespace Tessel::UI::Shop
