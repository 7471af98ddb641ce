#pragma once

#include <vector>

#include "engine/render/DrawSource.h"
#include "engine/render/SceneDrawer.h"

namespace Engine {

// Fills a frame's DrawList from an ordered list of sources: lower layers first, equal layers
// in the order they were added. Each world has one, holding its scene drawer at sceneLayer;
// UI canvases add themselves above it and remove themselves before they go away.
//
//   FrameComposer::Current().Compose(list);  renderer.Render(list);
class FrameComposer {
 public:
  static constexpr int sceneLayer = 0;

  FrameComposer();
  static FrameComposer& Current();  // the current world's composer

  void Add(DrawSource& source, int layer);
  void Remove(DrawSource& source);
  // Empties the list's items (the clear colour back to its default), then lets every source
  // append in order.
  void Compose(DrawList& list) const;
  // Empties the list, then lets every source append what it hides now (DrawSource::AppendHidden).
  void ComposeHidden(DrawList& list) const;

  SceneDrawer& scene() { return sceneDrawer; }

 private:
  struct Entry {
    DrawSource* source;
    int layer;
  };
  SceneDrawer sceneDrawer;
  std::vector<Entry> entries;  // sorted by layer, stable
};

}  // namespace Engine
