#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/UiRegistry.h"

namespace Engine {

class World;

// A root UI space: a screen-space overlay covering the 1080 x 1920 reference screen. Canvases
// draw after the scene, in sortingOrder, ties in hierarchy order. A canvas inside another one
// draws as part of it unless it sets overrideSorting, then it sorts on its own.
class Canvas : public Component {
 public:
  int sortingOrder = 0;
  bool overrideSorting = false;

  bool isRootCanvas() const;  // no canvas above it
  // Whether it draws on its own (a root canvas, or a nested one with overrideSorting).
  bool drawsOnItsOwn() const { return isRootCanvas() || overrideSorting; }

  // The enabled canvases of a world, in the order they were enabled.
  static const std::vector<Canvas*>& EnabledIn(World& world);

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  UiRegistry::Membership<Canvas> membership;
};

}  // namespace Engine
