#pragma once

#include <vector>

#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"

namespace Engine {

// A picture on a canvas (a phone engine's UI Image; named apart from the renderer's pixel
// Image). Without a sprite it is a solid rectangle of `color`. A Filled image shows only
// fillAmount of itself: from the left, from the bottom, or a sweep from the top clockwise.
class UiImage : public Graphic {
 public:
  enum class Type { Simple, Filled };
  enum class FillMethod { Horizontal, Vertical, Radial360 };

  SpritePtr sprite;
  Type type = Type::Simple;
  FillMethod fillMethod = FillMethod::Horizontal;
  float fillAmount = 1;  // 0..1, for Filled
  bool preserveAspect = false;
  // Pictures it may be given later (a praise that changes its word): made ahead with it, hidden
  // or shown, so the first showing of each only draws.
  std::vector<SpritePtr> laterSprites;

  // Makes the rectangle the sprite's native pixel size (anchors collapse to anchorMin).
  void SetNativeSize();

  // Where the picture sits in the rectangle's own space, after preserveAspect.
  Rect PictureRect(Vector2 rectSize) const;

  void AppendTo(DrawList& list, const UiNode& node) const override;
  // Its picture and each later one, opaque: a faded-out image is made visible again when shown.
  void AppendHidden(DrawList& list, const UiNode& node) const override;
  bool OffersLaterPictures() const override { return !laterSprites.empty(); }

 private:
  void AppendPicture(DrawList& list, const UiNode& node, const Sprite* picture, Color tint) const;
};

}  // namespace Engine
