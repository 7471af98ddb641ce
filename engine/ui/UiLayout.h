#pragma once

#include <array>

#include "engine/core/Math.h"
#include "engine/ui/UiMatrix.h"

namespace Engine {

class Transform;
class RectTransform;

// Where UI rectangles land on the 1080 x 1920 reference screen (origin bottom left, y up).
// A root canvas is the whole screen; each child is placed in its parent's rectangle by its
// anchors, pivot, anchored position (plus local position) and size delta, then scaled and
// turned about its pivot. A plain Transform inside a canvas fills its parent.
class UiLayout {
 public:
  // A rectangle's own space (origin at its bottom-left corner, y up, `size` wide) mapped onto
  // the screen.
  struct Placement {
    UiMatrix toScreen;
    Vector2 size;
  };

  static Placement ScreenPlacement();
  // `extraScale` multiplies the child's scale (a button's press feedback).
  static Placement Child(const Placement& parent, const Transform& child, float extraScale = 1);
  // Walks up to the topmost canvas; for per-frame work over many objects, UiFrame lays out
  // top-down instead.
  static Placement Resolve(const Transform& transform);

  static Rect ScreenRect(const RectTransform& rect);  // bounding box, y up
  // Bottom-left, top-left, top-right, bottom-right, y up; turned with the rectangle.
  static std::array<Vector2, 4> ScreenCorners(const RectTransform& rect);
  static Vector2 ScreenCenter(const Transform& transform);

  static std::array<Vector2, 4> Corners(const Placement& placement);
  static Rect Bounds(const Placement& placement);
  static bool Contains(const Placement& placement, Vector2 screenPoint);
  static bool Overlaps(const Rect& a, const Rect& b);
  static Rect Intersect(const Rect& a, const Rect& b);

  // Between the y-up reference screen and the draw list's top-left, y-down pixels.
  static Vector2 ToTopLeft(Vector2 screenPoint);
  static Rect ToTopLeft(const Rect& screenRect);
};

}  // namespace Engine
