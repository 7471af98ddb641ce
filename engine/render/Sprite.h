#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/render/Image.h"

namespace Engine {

// A picture the game draws. Art is SVG text, rasterised by the renderer's texture cache once
// per pixel size it is drawn at, so a sprite carries its source and its native size rather
// than pixels.
struct Sprite {
  std::string name;           // unique key, e.g. "character/face_round#skin=f2c9a0" after parameters
  std::string svg;            // SVG document text, parameters already substituted
  Vector2 size;               // native size in pixels (the SVG's own width/height or viewBox)
  Vector2 pivot{0.5f, 0.5f};  // 0..1 of the size, (0,0) = bottom left
  float pixelsPerUnit = 100;  // world size = size / pixelsPerUnit
  // The sub-rectangle of the picture this sprite shows, in 0..1 of the native size, top-left
  // origin (for sprite sheets); the whole picture by default.
  Rect region{0, 0, 1, 1};
  // A picture given as pixels instead of SVG (a video frame): drawn scaled, never rasterised.
  // Whoever changes the pixels raises pixelsVersion, so renderers drop the old raster.
  std::shared_ptr<const Image> pixels;
  uint64_t pixelsVersion = 0;

  Vector2 WorldSize() const { return size / pixelsPerUnit; }
};

using SpritePtr = std::shared_ptr<const Sprite>;

}  // namespace Engine
