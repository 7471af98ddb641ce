#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace Tessel::UI::Shop {

class StagePosition;

// What a move bumped into: the floor, a wall of the stage or another occupant.
struct ControllerColliderHit {
  Engine::Vector3 point;   // the contact, in stage units
  Engine::Vector3 normal;  // pointing away from what was hit
  std::string tag;         // the other object's tag; "Floor" and "Wall" for the stage itself
};

// Moves its object's stage position as a capsule would move: it stands on the floor (y 0),
// stops at the stage's walls and at other occupants' footprints, and reports each contact.
class CharacterController : public Engine::Component {
 public:
  Engine::Vector3 center{0, 0.5f, 0};
  float height = 1;
  float radius = 0.3f;
  float stepOffset = 0.3f;
  std::function<void(const ControllerColliderHit&)> onHit;

  bool isGrounded() const { return grounded; }
  void Move(Engine::Vector3 motion);

 private:
  void Report(Engine::Vector3 point, Engine::Vector3 normal, std::string tag);

  bool grounded = false;
  std::vector<ControllerColliderHit> hits;  // of the move under way
};

}  // namespace Tessel::UI::Shop
