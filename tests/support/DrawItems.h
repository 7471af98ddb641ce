#pragma once

// Draw items built by hand, for renderer tests and benchmarks.
#include <cmath>
#include <string>
#include <utility>

#include "engine/render/DrawList.h"

namespace TestSupport {

// A sprite (or a solid rectangle when null) filling `r`, turned `degrees` about its centre.
inline Engine::DrawItem QuadItem(const Engine::Sprite* sprite, Engine::Rect r,
                                 Engine::Color tint = Engine::Color::White(), float degrees = 0) {
  Engine::DrawItem item;
  item.kind = Engine::DrawItem::Kind::Quad;
  Engine::DrawQuad& q = item.quad;
  const float radians = degrees * Engine::Deg2Rad, cs = std::cos(radians), sn = std::sin(radians);
  q.sprite = sprite;
  q.a = r.width * cs, q.b = r.width * sn, q.c = -r.height * sn, q.d = r.height * cs;
  const Engine::Vector2 centre = r.Center();
  q.tx = centre.x - (q.a + q.c) / 2;
  q.ty = centre.y - (q.b + q.d) / 2;
  q.tint = tint;
  q.pixelWidth = static_cast<int>(std::ceil(r.width));
  q.pixelHeight = static_cast<int>(std::ceil(r.height));
  return item;
}

inline Engine::DrawItem TextItem(Engine::DrawText text) {
  Engine::DrawItem item;
  item.kind = Engine::DrawItem::Kind::Text;
  item.text = std::move(text);
  return item;
}

}  // namespace TestSupport
