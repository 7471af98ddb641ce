#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Sprite.h"

namespace Engine {

class CoverageMask;

// What one frame draws, in back-to-front order, in reference-screen pixels (1080 x 1920, origin
// top left, y down). The scene and UI collect it; every renderer back end consumes it, so the
// window, the offscreen screenshot and the null renderer draw the same thing.
struct DrawQuad {
  const Sprite* sprite = nullptr;  // null = a solid rectangle of `tint`
  // Affine map from the sprite's local unit square (u, v in 0..1, v down) to screen pixels:
  // screen = (a*u + c*v + tx, b*u + d*v + ty).
  float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
  Color tint = Color::White();
  // Pixel size the picture should be rasterised at (the on-screen size, rounded up).
  int pixelWidth = 0, pixelHeight = 0;
  // Part of the unit square shown, for fill-amount bars and rings: horizontal fill from the
  // left (fillKind 1), vertical from the bottom (2), radial from the top clockwise (3).
  int fillKind = 0;
  float fillAmount = 1;
  // A coverage mask multiplies the picture's alpha (scratch masks); may be null.
  const CoverageMask* mask = nullptr;
};

struct DrawLine {
  std::vector<Vector2> points;  // screen pixels
  float width = 1;              // pixels
  Color color = Color::White();
};

struct DrawText {
  std::string text;  // UTF-8
  Rect rect;         // screen pixels, top-left origin
  float fontSize = 32;
  float minFontSize = 0;  // above 0: shrink towards it until the wrapped text fits the rect's height
  Color color = Color::Black();
  int alignH = 1;  // 0 left, 1 centre, 2 right
  int alignV = 1;  // 0 top, 1 middle, 2 bottom
  bool bold = false;
  float rotation = 0;  // degrees, about the rect centre
};

struct DrawItem {
  enum class Kind { Quad, Line, Text } kind = Kind::Quad;
  DrawQuad quad;
  DrawLine line;
  DrawText text;
  // Only the part inside `clip` (screen pixels, top-left origin) shows: items of a scroll view
  // are cut at its viewport.
  bool clipped = false;
  Rect clip;
};

struct DrawList {
  Color clearColor = Color::FromHex(0x2b2340);
  std::vector<DrawItem> items;
  // A small offset of the whole picture, for the haptics shake, in pixels.
  Vector2 shake;
  void Clear() {
    items.clear();
    shake = {};
  }
};

// Draws a DrawList somewhere: a window, an image, or nowhere.
class Renderer {
 public:
  virtual ~Renderer() = default;
  virtual void Render(const DrawList& list) = 0;
};

}  // namespace Engine
