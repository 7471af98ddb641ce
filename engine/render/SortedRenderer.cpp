#include "engine/render/SortedRenderer.h"

#include <cmath>

#include "engine/input/Input.h"
#include "engine/render/SortingLayers.h"

namespace Engine {

namespace {
uint64_t nextSerial = 0;

// On-screen length rounded up; a hair over a whole pixel from float error does not count.
int PixelLength(Vector2 edge) { return std::max(1, static_cast<int>(std::ceil(edge.Length() - 1e-3f))); }
}  // namespace

SortedRenderer::SortedRenderer() : serial(nextSerial++) {}

SortedRenderer::SortKey SortedRenderer::SortingKey() const { return SortingKey(SortingLayers::Current()); }

SortedRenderer::SortKey SortedRenderer::SortingKey(const SortingLayers& layers) const {
  return {layers.OrderOf(sortingLayerName), sortingOrder, serial};
}

void SortedRenderer::OnEnable() { membership.Join(this); }
void SortedRenderer::OnDisable() { membership.Leave(); }

void SortedRenderer::AppendQuad(DrawList& list, const QuadCorners& q, const Sprite* sprite, Color tint,
                                const CoverageMask* mask) {
  const Vector2 across = q.topRight - q.topLeft;
  const Vector2 down = q.bottomLeft - q.topLeft;
  if (tint.a <= 0 || std::fabs(across.x * down.y - across.y * down.x) < 1e-6f) return;  // nothing shows
  const Vector2 far = q.topRight + down;
  const float minX = std::min({q.topLeft.x, q.topRight.x, q.bottomLeft.x, far.x});
  const float maxX = std::max({q.topLeft.x, q.topRight.x, q.bottomLeft.x, far.x});
  const float minY = std::min({q.topLeft.y, q.topRight.y, q.bottomLeft.y, far.y});
  const float maxY = std::max({q.topLeft.y, q.topRight.y, q.bottomLeft.y, far.y});
  if (maxX < 0 || minX > Screen::width || maxY < 0 || minY > Screen::height) return;

  DrawItem item;
  item.kind = DrawItem::Kind::Quad;
  DrawQuad& quad = item.quad;
  quad.sprite = sprite;
  quad.a = across.x;
  quad.b = across.y;
  quad.c = down.x;
  quad.d = down.y;
  quad.tx = q.topLeft.x;
  quad.ty = q.topLeft.y;
  quad.tint = tint;
  quad.pixelWidth = PixelLength(across);
  quad.pixelHeight = PixelLength(down);
  quad.mask = mask;
  list.items.push_back(std::move(item));
}

}  // namespace Engine
