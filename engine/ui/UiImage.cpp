#include "engine/ui/UiImage.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/DrawList.h"
#include "engine/ui/UiNode.h"

namespace Engine {

namespace {
// On-screen length rounded up; a hair over a whole pixel from float error does not count.
int PixelLength(Vector2 edge) { return std::max(1, static_cast<int>(std::ceil(edge.Length() - 1e-3f))); }

int FillKind(UiImage::Type type, UiImage::FillMethod method) {
  if (type != UiImage::Type::Filled) return 0;
  switch (method) {
    case UiImage::FillMethod::Horizontal:
      return 1;
    case UiImage::FillMethod::Vertical:
      return 2;
    case UiImage::FillMethod::Radial360:
      return 3;
  }
  return 0;
}
}  // namespace

void UiImage::SetNativeSize() {
  RectTransform* rt = rectTransform();
  if (!sprite || !rt) {
    Log::Warning("UiImage.SetNativeSize on '" + gameObject().name +
                 "': " + (rt ? "no sprite to take the size from" : "the object has no RectTransform"));
    return;
  }
  rt->anchorMax = rt->anchorMin;
  rt->sizeDelta = sprite->size;
}

Rect UiImage::PictureRect(Vector2 size) const {
  Rect r{0, 0, size.x, size.y};
  if (!preserveAspect || !sprite) return r;
  const Vector2 native = sprite->size;
  if (native.x <= 0 || native.y <= 0 || size.x <= 0 || size.y <= 0) return r;
  const RectTransform* rt = rectTransform();
  const Vector2 pivot = rt ? rt->pivot : Vector2{0.5f, 0.5f};
  const float aspect = native.x / native.y;
  if (size.x / size.y > aspect) {
    r.width = size.y * aspect;
    r.x = (size.x - r.width) * pivot.x;
  } else {
    r.height = size.x / aspect;
    r.y = (size.y - r.height) * pivot.y;
  }
  return r;
}

void UiImage::AppendTo(DrawList& list, const UiNode& node) const {
  AppendPicture(list, node, sprite.get(), DrawColor(node));
}

void UiImage::AppendHidden(DrawList& list, const UiNode& node) const {
  Color tint = DrawColor(node);
  tint.a = 1;
  AppendPicture(list, node, sprite.get(), tint);
  for (const SpritePtr& later : laterSprites)
    if (later && later != sprite) AppendPicture(list, node, later.get(), tint);
}

void UiImage::AppendPicture(DrawList& list, const UiNode& node, const Sprite* picture, Color tint) const {
  const int fillKind = FillKind(type, fillMethod);
  const float fill = std::clamp(fillAmount, 0.0f, 1.0f);
  const Rect r = PictureRect(node.placement.size);
  if ((fillKind != 0 && fill <= 0) || tint.a <= 0 || r.width <= 0 || r.height <= 0) return;

  // The quad maps its unit square (v down) from the picture's top-left corner.
  const UiMatrix& m = node.placement.toScreen;
  const Vector2 topLeft = UiLayout::ToTopLeft(m.Apply({r.x, r.y + r.height}));
  const Vector2 across = m.ApplyVector({r.width, 0});
  const Vector2 down = m.ApplyVector({0, -r.height});

  DrawItem& item = list.items.emplace_back();
  item.kind = DrawItem::Kind::Quad;
  DrawQuad& q = item.quad;
  q.sprite = picture;
  q.a = across.x;
  q.b = -across.y;
  q.c = down.x;
  q.d = -down.y;
  q.tx = topLeft.x;
  q.ty = topLeft.y;
  q.tint = tint;
  q.pixelWidth = PixelLength(across);
  q.pixelHeight = PixelLength(down);
  q.fillKind = fillKind;
  q.fillAmount = fillKind != 0 ? fill : 1.0f;
}

}  // namespace Engine
