#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/UiEvent.h"
#include "engine/ui/UiRegistry.h"

namespace Engine {

class RectTransform;

// A viewport that the finger scrolls its content through. Paging (the default) moves along
// the axis a page at a time: on release the content eases to the nearest page. Without paging
// the content simply stays where the finger leaves it, within its bounds.
//
// The scroll offset is how far the content has moved from its anchored position 0 on the
// axis: horizontally the content slides left (anchoredPosition.x = -offset), vertically up
// (anchoredPosition.y = +offset), so page i sits at offset i x page size.
class ScrollView : public Component {
 public:
  enum class Axis { Horizontal, Vertical };

  Ref<RectTransform> content;
  Ref<RectTransform> viewport;  // null: this object's rectangle
  Axis axis = Axis::Horizontal;
  bool paging = true;
  int pageCount = 0;           // 0: the active children of the content
  float pageSize = 0;          // 0: the viewport's size along the axis
  float snapDuration = 0.25f;  // seconds of unscaled time
  UiEvent<int> onPageChanged;  // called with the new page

  int PageCount() const;
  float PageSize() const;
  int currentPage() const;
  void GoToPage(int page, bool animated = true);

  float offset() const;
  void SetOffset(float value);  // clamped to the content's range
  float MaxOffset() const;
  bool isDragging() const { return dragging; }
  bool isSnapping() const { return snapping; }

  // The finger, from the event system, in reference-screen points (y up).
  void BeginDrag(Vector2 screenPoint);
  void Drag(Vector2 screenPoint);
  void EndDrag(Vector2 screenPoint);

 protected:
  void OnEnable() override;
  void Update() override;
  void OnDisable() override;

 private:
  float AxisOf(Vector2 v) const { return axis == Axis::Horizontal ? v.x : v.y; }
  float ViewportLength() const;
  float ScreenToContentScale() const;
  void SettlePage(int page, bool animated);

  int page = 0;
  bool dragging = false;
  Vector2 dragStart;
  float dragStartOffset = 0;
  float dragScale = 1;
  bool snapping = false;
  float snapFrom = 0, snapTo = 0, snapElapsed = 0;
  UiRegistry::Membership<ScrollView> membership;
};

}  // namespace Engine
