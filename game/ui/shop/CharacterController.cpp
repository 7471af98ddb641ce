#include "game/ui/shop/CharacterController.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"
#include "game/ui/shop/Stage.h"
#include "game/ui/shop/StagePosition.h"

namespace Tessel::UI::Shop {

void CharacterController::Report(Engine::Vector3 point, Engine::Vector3 normal, std::string tag) {
  hits.push_back({point, normal, std::move(tag)});
}

void CharacterController::Move(Engine::Vector3 motion) {
  auto* self = GetComponent<StagePosition>();
  if (!self) return;
  Engine::Vector3 p = self->position + motion;
  grounded = false;
  if (p.y <= 0) {
    p.y = 0;
    grounded = true;
    Report({p.x, p.y, p.z}, {0, 1, 0}, "Floor");
  }
  if (const Stage* stage = Stage::Of(*this)) {
    const float minX = stage->wallsX.x + radius, maxX = stage->wallsX.y - radius;
    const float minZ = stage->wallsZ.x + radius, maxZ = stage->wallsZ.y - radius;
    const Engine::Vector3 inside{std::clamp(p.x, minX, maxX), p.y, std::clamp(p.z, minZ, maxZ)};
    if (!(inside == p)) {
      const Engine::Vector3 normal{inside.x - p.x, 0, inside.z - p.z};
      p = inside;
      Report({p.x, p.y + center.y, p.z}, normal / std::max(normal.Length(), 1e-6f), "Wall");
    }
    for (StagePosition* other : stage->Occupants()) {
      if (other == self || other->radius <= 0) continue;
      const Engine::Vector3 apart{p.x - other->position.x, 0, p.z - other->position.z};
      const float reach = other->radius + radius;
      const float distance = apart.Length();
      if (distance >= reach) continue;
      // Pushed back to the edge of the other's footprint.
      const Engine::Vector3 normal = distance > 1e-6f ? apart / distance : Engine::Vector3{1, 0, 0};
      p = Engine::Vector3{other->position.x, p.y, other->position.z} + normal * reach;
      Report(Engine::Vector3{other->position.x, p.y + center.y, other->position.z} + normal * other->radius,
             normal, other->gameObject().tag);
    }
  }
  self->position = p;
  // Told after the move, so a listener sees where the move ended.
  std::vector<ControllerColliderHit> told;
  told.swap(hits);
  if (onHit)
    for (const ControllerColliderHit& hit : told) onHit(hit);
}

}  // namespace Tessel::UI::Shop
