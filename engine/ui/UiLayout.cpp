#include "engine/ui/UiLayout.h"

#include <algorithm>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"

namespace Engine {

namespace {
float FeedbackScale(const GameObject& object) {
  const Graphic* g = object.GetComponent<Graphic>();
  return g ? g->feedbackScale() : 1.0f;
}
}  // namespace

UiLayout::Placement UiLayout::ScreenPlacement() {
  return {UiMatrix{}, {static_cast<float>(Screen::width), static_cast<float>(Screen::height)}};
}

UiLayout::Placement UiLayout::Child(const Placement& parent, const Transform& child, float extraScale) {
  Vector2 size = parent.size;
  Vector2 pivot{0.5f, 0.5f};
  Vector2 pivotPoint = parent.size * 0.5f;
  if (const auto* rt = dynamic_cast<const RectTransform*>(&child)) {
    const Rect r = rt->LocalRect(parent.size);
    pivot = rt->pivot;
    pivotPoint = {r.x + r.width * pivot.x, r.y + r.height * pivot.y};
    size = {std::max(0.0f, r.width), std::max(0.0f, r.height)};
  }
  pivotPoint += Vector2(child.localPosition);
  UiMatrix local = UiMatrix::RotateScale(child.localEulerAngles.z, child.localScale.x * extraScale,
                                         child.localScale.y * extraScale);
  const Vector2 shift = local.ApplyVector({size.x * pivot.x, size.y * pivot.y});
  local.tx = pivotPoint.x - shift.x;
  local.ty = pivotPoint.y - shift.y;
  return {parent.toScreen.Then(local), size};
}

UiLayout::Placement UiLayout::Resolve(const Transform& transform) {
  std::vector<const GameObject*> chain;  // from the object up
  size_t canvasAt = 0;
  bool underCanvas = false;
  for (const GameObject* o = &transform.gameObject(); o; o = o->parent()) {
    chain.push_back(o);
    if (o->GetComponent<Canvas>()) {
      canvasAt = chain.size() - 1;
      underCanvas = true;
    }
  }
  // Everything above the topmost canvas is outside UI space; without a canvas the topmost
  // object is laid out inside the screen.
  if (underCanvas) chain.resize(canvasAt + 1);
  Placement p = ScreenPlacement();
  for (size_t i = chain.size(); i-- > 0;) {
    if (underCanvas && i == chain.size() - 1) continue;
    p = Child(p, chain[i]->transform(), FeedbackScale(*chain[i]));
  }
  return p;
}

Rect UiLayout::ScreenRect(const RectTransform& rect) { return Bounds(Resolve(rect)); }

std::array<Vector2, 4> UiLayout::ScreenCorners(const RectTransform& rect) { return Corners(Resolve(rect)); }

Vector2 UiLayout::ScreenCenter(const Transform& transform) {
  const Placement p = Resolve(transform);
  return p.toScreen.Apply(p.size * 0.5f);
}

std::array<Vector2, 4> UiLayout::Corners(const Placement& p) {
  const UiMatrix& m = p.toScreen;
  return {m.Apply({0, 0}), m.Apply({0, p.size.y}), m.Apply(p.size), m.Apply({p.size.x, 0})};
}

Rect UiLayout::Bounds(const Placement& p) {
  const auto corners = Corners(p);
  Vector2 lo = corners[0], hi = corners[0];
  for (const Vector2& c : corners) {
    lo = {std::min(lo.x, c.x), std::min(lo.y, c.y)};
    hi = {std::max(hi.x, c.x), std::max(hi.y, c.y)};
  }
  return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

bool UiLayout::Contains(const Placement& p, Vector2 screenPoint) {
  Vector2 local;
  if (!p.toScreen.Invert(screenPoint, local)) return false;
  return local.x >= 0 && local.y >= 0 && local.x <= p.size.x && local.y <= p.size.y;
}

bool UiLayout::Overlaps(const Rect& a, const Rect& b) {
  return a.x <= b.x + b.width && b.x <= a.x + a.width && a.y <= b.y + b.height && b.y <= a.y + a.height;
}

Rect UiLayout::Intersect(const Rect& a, const Rect& b) {
  const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  const float x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
  return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

Vector2 UiLayout::ToTopLeft(Vector2 p) { return {p.x, static_cast<float>(Screen::height) - p.y}; }

Rect UiLayout::ToTopLeft(const Rect& r) {
  return {r.x, static_cast<float>(Screen::height) - r.y - r.height, r.width, r.height};
}

}  // namespace Engine
