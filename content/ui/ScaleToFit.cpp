#include "content/ui/ScaleToFit.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace Content {

void ScaleToFit::Apply() {
  Engine::RectTransform* rect = gameObject().rectTransform();
  if (!rect || rect->sizeDelta.x <= 0 || rect->sizeDelta.y <= 0) return;
  const float scale = std::min(box.x / rect->sizeDelta.x, box.y / rect->sizeDelta.y);
  rect->localScale = {scale, scale, 1};
}

}  // namespace Content
