#include "engine/render/FrameComposer.h"

#include <algorithm>

#include "engine/core/World.h"

namespace Engine {

FrameComposer::FrameComposer() { Add(sceneDrawer, sceneLayer); }

FrameComposer& FrameComposer::Current() { return World::Current().Subsystem<FrameComposer>(); }

void FrameComposer::Add(DrawSource& source, int layer) {
  Remove(source);
  const auto at = std::upper_bound(entries.begin(), entries.end(), layer,
                                   [](int l, const Entry& e) { return l < e.layer; });
  entries.insert(at, {&source, layer});
}

void FrameComposer::Remove(DrawSource& source) {
  std::erase_if(entries, [&](const Entry& e) { return e.source == &source; });
}

void FrameComposer::Compose(DrawList& list) const {
  list.items.clear();  // the shake offset belongs to whoever shakes
  list.clearColor = DrawList{}.clearColor;
  for (const Entry& e : entries) e.source->AppendTo(list);
}

void FrameComposer::ComposeHidden(DrawList& list) const {
  list.items.clear();
  for (const Entry& e : entries) e.source->AppendHidden(list);
}

}  // namespace Engine
