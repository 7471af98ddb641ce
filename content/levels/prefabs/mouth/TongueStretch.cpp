#include "content/levels/prefabs/mouth/TongueStretch.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Math.h"

namespace Content {

void TongueStretch::Follow() {
  if (!root || !body || length <= 0) return;
  const Engine::Vector3 from = root->position();
  const Engine::Vector3 to = transform().position();
  const Engine::Vector2 reach{to.x - from.x, to.y - from.y};
  const float distance = reach.Length();
  // Drawn hanging down; turned so that its lower end points at the tip.
  const float angle = distance > 0 ? std::atan2(reach.x, -reach.y) * Engine::Rad2Deg : 0;
  body->SetPosition({(from.x + to.x) / 2, (from.y + to.y) / 2, body->position().z});
  body->SetRotationZ(angle);
  body->localScale = {1, std::max(distance, kShortest) / length, 1};
  if (tip) tip->SetRotationZ(angle);
}

}  // namespace Content
