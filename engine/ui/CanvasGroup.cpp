#include "engine/ui/CanvasGroup.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace Engine {

CanvasGroup::Effect CanvasGroup::Apply(Effect above) const {
  if (!IsEnabled()) return above;
  return {above.alpha * std::clamp(alpha, 0.0f, 1.0f), above.interactable && interactable,
          above.blocksRaycasts && blocksRaycasts};
}

void CanvasGroup::OnEnable() { membership.Join(*this, gameObject()); }
void CanvasGroup::OnDisable() { membership.Leave(*this, gameObject()); }

CanvasGroup::Effect CanvasGroup::Combined(const GameObject& object) {
  Effect effect;
  const UiRegistry& registry = UiRegistry::Of(World::Current());
  for (const GameObject* o = &object; o; o = o->parent())
    if (const UiRegistry::Parts* parts = registry.Find(*o); parts && parts->group)
      effect = parts->group->Apply(effect);
  return effect;
}

}  // namespace Engine
