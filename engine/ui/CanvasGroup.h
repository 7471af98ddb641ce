#pragma once

#include "engine/core/Component.h"
#include "engine/ui/UiRegistry.h"

namespace Engine {

class GameObject;

// Fades and locks a whole branch of UI: alpha multiplies every colour below it, interactable
// false stops its buttons, blocksRaycasts false lets the finger pass through its graphics.
class CanvasGroup : public Component {
 public:
  float alpha = 1;
  bool interactable = true;
  bool blocksRaycasts = true;

  struct Effect {
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
  };
  // This group applied on top of what its ancestors already do.
  Effect Apply(Effect above) const;
  // Every active, enabled group on the object and its ancestors.
  static Effect Combined(const GameObject& object);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  UiRegistry::Membership<CanvasGroup> membership;
};

}  // namespace Engine
