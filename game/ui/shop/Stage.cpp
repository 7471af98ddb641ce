/*
 * Turns the stage positions of a stage's active children into screen places, sizes and drawing
 * order. Moving or turning a figure shows on screen once Arrange has run.
 */
#include "game/ui/shop/Stage.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/ui/shop/StagePosition.h"

namespace Tessel::UI::Shop {

Stage* Stage::Of(const Engine::Component& onStage) {
  Engine::GameObject* parent = onStage.gameObject().parent();
  return parent ? parent->GetComponent<Stage>() : nullptr;
}

std::vector<StagePosition*> Stage::Occupants() const {
  std::vector<StagePosition*> out;
  for (const auto& child : gameObject().children())
    if (child->activeSelf())
      if (auto* spot = child->GetComponent<StagePosition>()) out.push_back(spot);
  return out;
}

Engine::Vector2 Stage::ScreenPoint(Engine::Vector3 p) const {
  const float scale = ScaleAt(p.z);
  // At scale 0.5 and 100 pixels per unit, x = 2 lands 100 pixels from the origin; height shrinks
  // alike.
  return {origin.x + p.x * pixelsPerUnit * scale, origin.y + p.z * depthRise + p.y * pixelsPerUnit * scale};
}

void Stage::Arrange() {
  std::vector<StagePosition*> occupants = Occupants();
  for (StagePosition* spot : occupants) {
    Engine::RectTransform* rect = spot->gameObject().rectTransform();
    if (!rect) continue;
    rect->anchoredPosition = ScreenPoint(spot->position);
    const float scale = spot->size * ScaleAt(spot->position.z);
    // Yaw 270 has a sine of -1 and mirrors the picture. The margin of 0.1 keeps small turns around
    // 0 or 180 from flipping it back and forth.
    const bool facesLeft = std::sin(spot->yaw * Engine::Deg2Rad) < -0.1f;
    rect->localScale = {facesLeft ? -scale : scale, scale, 1};
  }
  // Back to front; equal depths keep their order.
  std::stable_sort(occupants.begin(), occupants.end(), [](const StagePosition* a, const StagePosition* b) {
    return a->position.z > b->position.z;
  });
  // Moving them last in turn leaves the nearest on top.
  for (StagePosition* spot : occupants) spot->transform().SetAsLastSibling();
}

}  // namespace Tessel::UI::Shop
