#include "content/ui/StackLayout.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace Content {

void StackLayout::Apply() {
  const bool vertical = axis == Axis::Vertical;
  float along = padding;
  int placed = 0;
  for (const auto& child : gameObject().children()) {
    Engine::RectTransform* rect = child->rectTransform();
    if (!rect || !child->activeSelf() || child->IsPendingDestroy()) continue;
    if (placed++ > 0) along += spacing;
    // Anchored at the start edge: the top for a column, the left for a row.
    if (vertical) {
      rect->anchorMin = rect->anchorMax = rect->pivot = {0.5f, 1};
      rect->anchoredPosition = {0, -along};
      along += rect->sizeDelta.y;
    } else {
      rect->anchorMin = rect->anchorMax = rect->pivot = {0, 0.5f};
      rect->anchoredPosition = {along, 0};
      along += rect->sizeDelta.x;
    }
  }
  along += padding;
  Engine::RectTransform* own = gameObject().rectTransform();
  if (!fitContent || !own) return;
  if (vertical)
    own->sizeDelta.y = along;
  else
    own->sizeDelta.x = along;
}

}  // namespace Content
