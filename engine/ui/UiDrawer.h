#pragma once

#include "engine/render/DrawSource.h"
#include "engine/render/FrameComposer.h"
#include "engine/ui/UiFrame.h"

namespace Engine {

struct DrawList;
class World;

// Appends the UI of every enabled canvas to a draw list, after what the scene put there:
// canvases in sortingOrder, each in hierarchy order (later siblings on top). Graphics wholly
// outside the screen or their scroll view's viewport are left out.
//
// Each world has one (World::Subsystem) that its canvases keep in the frame composer at
// `layer` while any of them is enabled; tests and tools may make their own.
class UiDrawer : public DrawSource {
 public:
  static constexpr int layer = FrameComposer::sceneLayer + 1;

  void AppendTo(DrawList& list) override;  // the current world
  void AppendTo(DrawList& list, World& world);
  // What the canvases that draw nothing now would draw if shown (UiFrame::BuildHidden).
  void AppendHidden(DrawList& list) override;  // the current world
  void AppendHidden(DrawList& list, World& world);

 private:
  void AppendNodes(DrawList& list, bool hidden);

  UiFrame frame;  // kept to reuse its storage from frame to frame
};

}  // namespace Engine
