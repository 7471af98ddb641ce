#pragma once

#include <vector>

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiNode.h"
#include "engine/ui/UiRegistry.h"

namespace Engine {

class Canvas;
class GameObject;
class World;

// The graphics of every enabled canvas of a world, laid out top-down once, in draw order:
// canvases by sortingOrder (ties in hierarchy order), inside a canvas parents before children
// and earlier siblings before later ones. Drawing and raycasting both read it.
class UiFrame {
 public:
  void Build(World& world);
  // The graphics that draw nothing now (switched off, or in a canvas that is), as they would
  // draw if shown, fully opaque: what a renderer may prepare before a screen or popup opens.
  void BuildHidden(World& world);
  const std::vector<UiNode>& Nodes() const { return nodes; }
  // The topmost graphic under a y-up reference-screen point that takes the finger.
  const UiNode* Raycast(Vector2 screenPoint) const;

  // Canvases that draw on their own, sorted into draw order.
  static std::vector<Canvas*> DrawOrder(World& world);

 private:
  struct Inherited {
    CanvasGroup::Effect effect;
    bool clipped = false;
    Rect clip;
  };
  void Visit(GameObject& object, const UiLayout::Placement& placement, Inherited state);
  void VisitRoot(Canvas& canvas);
  UiRegistry::Parts PartsOf(const GameObject& object) const;

  std::vector<UiNode> nodes;
  const UiRegistry* registry = nullptr;  // while building
  bool hidden = false;                   // while building the hidden canvases
  bool hiddenRoot = false;               // the canvas being walked then draws nothing now
};

}  // namespace Engine
