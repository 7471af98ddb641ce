#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"
#include "engine/ui/UiNode.h"

namespace Engine {

RectTransform* Graphic::rectTransform() const { return gameObject().rectTransform(); }

void Graphic::OnEnable() { membership.Join(*this, gameObject()); }
void Graphic::OnDisable() { membership.Leave(*this, gameObject()); }

Color Graphic::DrawColor(const UiNode& node) const {
  return {color.r * stateTint.r, color.g * stateTint.g, color.b * stateTint.b,
          color.a * stateTint.a * node.alpha};
}

}  // namespace Engine
