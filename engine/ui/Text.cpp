#include "engine/ui/Text.h"

#include "engine/core/Utf8.h"
#include "engine/render/DrawList.h"
#include "engine/ui/UiNode.h"

namespace Engine {

Text::Text() {
  color = Color::Black();
  raycastTarget = false;
}

void Text::AppendTo(DrawList& list, const UiNode& node) const {
  const Color tint = DrawColor(node);
  if (text.empty() || tint.a <= 0 || fontSize <= 0) return;
  const UiMatrix& m = node.placement.toScreen;
  const Vector2 size = node.placement.size;
  // The box keeps its scaled size and turns about its centre.
  const float width = m.ApplyVector({size.x, 0}).Length();
  const float height = m.ApplyVector({0, size.y}).Length();
  const float verticalScale = size.y > 0 ? height / size.y : m.ApplyVector({0, 1}).Length();
  const Vector2 centre = UiLayout::ToTopLeft(m.Apply(size * 0.5f));

  DrawItem& item = list.items.emplace_back();
  item.kind = DrawItem::Kind::Text;
  DrawText& t = item.text;
  t.text = text.size() > maxBytes ? Utf8::Cut(text, maxBytes) : text;
  t.rect = {centre.x - width / 2, centre.y - height / 2, width, height};
  t.fontSize = fontSize * verticalScale;
  t.minFontSize = minFontSize * verticalScale;
  t.color = tint;
  const int index = static_cast<int>(alignment);
  t.alignH = index % 3;
  t.alignV = index / 3;
  t.bold = bold;
  // Both count counter-clockwise as seen on screen.
  t.rotation = m.RotationDegrees();
}

}  // namespace Engine
