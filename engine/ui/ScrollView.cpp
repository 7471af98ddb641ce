#include "engine/ui/ScrollView.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/UiLayout.h"

namespace Engine {

int ScrollView::PageCount() const {
  if (pageCount > 0) return pageCount;
  const RectTransform* c = content.Get();
  if (!c) return 0;
  int count = 0;
  for (const auto& child : c->gameObject().children())
    if (child->activeSelf() && !child->IsPendingDestroy()) ++count;
  return count;
}

float ScrollView::ViewportLength() const {
  const Transform* v = viewport ? static_cast<const Transform*>(viewport.Get()) : &transform();
  return AxisOf(UiLayout::Resolve(*v).size);
}

float ScrollView::PageSize() const { return pageSize > 0 ? pageSize : ViewportLength(); }

float ScrollView::MaxOffset() const {
  if (paging) return std::max(0, PageCount() - 1) * std::max(0.0f, PageSize());
  const RectTransform* c = content.Get();
  if (!c) return 0;
  return std::max(0.0f, AxisOf(UiLayout::Resolve(*c).size) - ViewportLength());
}

int ScrollView::currentPage() const { return std::clamp(page, 0, std::max(0, PageCount() - 1)); }

float ScrollView::offset() const {
  const RectTransform* c = content.Get();
  if (!c) return 0;
  return axis == Axis::Horizontal ? -c->anchoredPosition.x : c->anchoredPosition.y;
}

void ScrollView::SetOffset(float value) {
  RectTransform* c = content.Get();
  if (!c) return;
  value = std::clamp(value, 0.0f, MaxOffset());
  if (axis == Axis::Horizontal)
    c->anchoredPosition.x = -value;
  else
    c->anchoredPosition.y = value;
}

void ScrollView::GoToPage(int target, bool animated) {
  dragging = false;
  SettlePage(std::clamp(target, 0, std::max(0, PageCount() - 1)), animated);
}

void ScrollView::SettlePage(int target, bool animated) {
  snapFrom = offset();
  snapTo = std::clamp(target * PageSize(), 0.0f, MaxOffset());
  snapElapsed = 0;
  snapping = animated && snapDuration > 0 && std::fabs(snapTo - snapFrom) > 0.01f;
  if (!snapping) SetOffset(snapTo);
  const bool changed = target != page;
  page = target;
  if (changed) onPageChanged.Invoke(target);
}

// Screen pixels per content unit differ when the view is scaled.
float ScrollView::ScreenToContentScale() const {
  const RectTransform* c = content.Get();
  const GameObject* parent = c ? c->gameObject().parent() : nullptr;
  if (!parent) return 1;
  const UiMatrix m = UiLayout::Resolve(parent->transform()).toScreen;
  const float length = m.ApplyVector(axis == Axis::Horizontal ? Vector2{1, 0} : Vector2{0, 1}).Length();
  return length > 1e-6f ? 1.0f / length : 1.0f;
}

void ScrollView::BeginDrag(Vector2 p) {
  if (!IsActiveAndEnabled() || !content) return;
  dragging = true;
  snapping = false;
  dragStart = p;
  dragStartOffset = offset();
  dragScale = ScreenToContentScale();
}

void ScrollView::Drag(Vector2 p) {
  if (!dragging || !IsActiveAndEnabled()) return;
  const float moved = AxisOf(p - dragStart) * dragScale;
  // The content follows the finger: left or up on screen scrolls forward.
  SetOffset(axis == Axis::Horizontal ? dragStartOffset - moved : dragStartOffset + moved);
}

void ScrollView::EndDrag(Vector2 p) {
  if (!dragging) return;
  Drag(p);
  dragging = false;
  if (!paging || !IsActiveAndEnabled()) return;
  const float size = PageSize();
  const int nearest = size > 0 ? static_cast<int>(std::lround(offset() / size)) : 0;
  SettlePage(std::clamp(nearest, 0, std::max(0, PageCount() - 1)), true);
}

void ScrollView::Update() {
  if (!snapping) return;
  snapElapsed += World::Current().time.unscaledDeltaTime;
  const float t = std::min(1.0f, snapElapsed / snapDuration);
  const float eased = 1 - (1 - t) * (1 - t) * (1 - t);  // out-cubic
  SetOffset(t >= 1 ? snapTo : Mathf::Lerp(snapFrom, snapTo, eased));
  if (t >= 1) snapping = false;
}

void ScrollView::OnEnable() { membership.Join(*this, gameObject()); }

void ScrollView::OnDisable() {
  membership.Leave(*this, gameObject());
  if (snapping) SetOffset(snapTo);
  snapping = false;
  dragging = false;
}

}  // namespace Engine
