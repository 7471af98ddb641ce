#include "engine/render/SpriteRenderer.h"

#include "engine/core/Transform.h"

namespace Engine {

Vector3 SpriteRenderer::LocalCorner(float u, float v) const {
  const Vector2 size = sprite->WorldSize();
  const float x = (u - sprite->pivot.x) * size.x;
  const float y = ((1 - v) - sprite->pivot.y) * size.y;
  return {flipX ? -x : x, flipY ? -y : y, 0};
}

std::array<Vector3, 4> SpriteRenderer::WorldCorners() const {
  const Transform& t = transform();
  if (!sprite) {
    const Vector3 p = t.position();
    return {p, p, p, p};
  }
  return {t.TransformPoint(LocalCorner(0, 0)), t.TransformPoint(LocalCorner(1, 0)),
          t.TransformPoint(LocalCorner(0, 1)), t.TransformPoint(LocalCorner(1, 1))};
}

Bounds SpriteRenderer::bounds() const {
  const auto c = WorldCorners();
  return Bounds::FromPoints({c[0], c[1], c[2], c[3]});
}

void SpriteRenderer::Draw(DrawList& list, const ScreenView& view) const {
  if (!sprite) return;
  const Transform& t = transform();
  const QuadCorners corners{view.ToPixels(t.TransformPoint(LocalCorner(0, 0))),
                            view.ToPixels(t.TransformPoint(LocalCorner(1, 0))),
                            view.ToPixels(t.TransformPoint(LocalCorner(0, 1)))};
  AppendQuad(list, corners, sprite.get(), color, mask);
}

}  // namespace Engine
