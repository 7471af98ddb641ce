#pragma once

#include <compare>
#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/render/DrawList.h"
#include "engine/render/EnabledList.h"
#include "engine/render/ScreenView.h"

namespace Engine {

class SortingLayers;

// Screen pixels of three corners of a quad's unit square: (u, v) = (0, 0), (1, 0), (0, 1),
// v pointing down the picture.
struct QuadCorners {
  Vector2 topLeft, topRight, bottomLeft;
};

// Base of everything the scene draws (sprites, lines, particles). Renderers draw in order of
// sorting layer, then order in layer, then creation order; the scene drawer asks each one,
// in that order, to append its items.
class SortedRenderer : public Component {
 public:
  std::string sortingLayerName = "Default";
  int sortingOrder = 0;

  struct SortKey {
    int layerOrder = 0;
    int sortingOrder = 0;
    uint64_t serial = 0;  // creation order: keeps ties stable from frame to frame
    auto operator<=>(const SortKey&) const = default;
  };
  SortKey SortingKey() const;  // looks up the current world's sorting layers
  SortKey SortingKey(const SortingLayers& layers) const;

  virtual void Draw(DrawList& list, const ScreenView& view) const = 0;

 protected:
  SortedRenderer();
  void OnEnable() override;
  void OnDisable() override;

  // Appends a quad unless it lies wholly off screen or is invisible.
  static void AppendQuad(DrawList& list, const QuadCorners& corners, const Sprite* sprite, Color tint,
                         const CoverageMask* mask = nullptr);

 private:
  uint64_t serial;
  EnabledList<SortedRenderer>::Membership membership;
};

}  // namespace Engine
