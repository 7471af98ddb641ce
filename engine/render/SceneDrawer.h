#pragma once

#include <vector>

#include "engine/render/DrawSource.h"
#include "engine/render/SortedRenderer.h"

namespace Engine {

// Draws the scene through the main camera: every active and enabled sprite, line and particle
// renderer, in order of sorting layer, order in layer and creation. Sets the frame's clear
// colour to the camera's background. Without a camera the scene draws nothing.
class SceneDrawer : public DrawSource {
 public:
  void AppendTo(DrawList& list) override;
  // What the renderers that draw nothing now (inactive or disabled) would draw where they are.
  void AppendHidden(DrawList& list) override;

  // The current world's renderers in the order they draw.
  static std::vector<SortedRenderer*> DrawOrder();
};

}  // namespace Engine
