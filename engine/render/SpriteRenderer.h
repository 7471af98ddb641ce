#pragma once

#include <array>

#include "engine/render/Bounds.h"
#include "engine/render/SortedRenderer.h"
#include "engine/render/Sprite.h"

namespace Engine {

enum class SpriteDrawMode { Simple };  // the sprite at its own size, scaled by the transform

// Draws one sprite at its object's transform: sized by the sprite's world size, placed by its
// pivot, tinted by `color`. Flipping mirrors the picture about the object's origin.
class SpriteRenderer : public SortedRenderer {
 public:
  SpritePtr sprite;
  Color color = Color::White();
  bool flipX = false;
  bool flipY = false;
  SpriteDrawMode drawMode = SpriteDrawMode::Simple;
  const CoverageMask* mask = nullptr;  // handed to the renderer with the quad

  // The sprite's rectangle in world space (empty at the object's position without a sprite).
  Bounds bounds() const;
  // World positions of the picture's top-left, top-right, bottom-left and bottom-right corners.
  std::array<Vector3, 4> WorldCorners() const;

  void Draw(DrawList& list, const ScreenView& view) const override;

 private:
  Vector3 LocalCorner(float u, float v) const;  // u right, v down the picture, 0..1
};

}  // namespace Engine
