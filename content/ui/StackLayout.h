#pragma once

#include "engine/core/Component.h"

namespace Content {

// Lines up the active children of its rectangle one after another, top down or left to right,
// skipping hidden ones, so a screen's rows and cells close up when some are hidden. With
// fitContent the rectangle grows along the axis to hold them all (a scroll view's content).
class StackLayout : public Engine::Component {
 public:
  enum class Axis { Vertical, Horizontal };

  Axis axis = Axis::Vertical;
  float spacing = 0;
  float padding = 0;  // before the first child and after the last
  bool fitContent = false;

  // Places the children now; it also runs every frame before drawing.
  void Apply();

 protected:
  void LateUpdate() override { Apply(); }
};

}  // namespace Content
