#pragma once

#include "engine/render/DrawList.h"

namespace Engine {

// One contributor to a frame's DrawList. The FrameComposer runs its sources in layer order,
// each appending its items on top of what came before: the scene (SceneDrawer) first, then
// the UI canvases. A UI canvas is a DrawSource added to the composer at a layer above
// FrameComposer::sceneLayer.
class DrawSource {
 public:
  virtual ~DrawSource() = default;
  virtual void AppendTo(DrawList& list) = 0;
  // What it would draw of the things it hides now, so a renderer can make their pictures before
  // they show (FrameComposer::ComposeHidden); nothing by default.
  virtual void AppendHidden(DrawList& /*list*/) {}
};

}  // namespace Engine
