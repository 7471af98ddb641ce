#include "content/levels/prefabs/cleaning/LayeredMakeUp.h"

namespace Content {

void LayeredMakeUp::UpdateInGame() {
  ActionMakeUp::UpdateInGame();
  KeepDrawOrder();
}

// A picked colour has just been sorted by the tool's own orders; lift them onto the layer's.
void LayeredMakeUp::KeepDrawOrder() const {
  for (const auto& mask : scratchMasks) {
    Engine::SpriteRenderer* surface = mask ? mask->surface.Get() : nullptr;
    if (!surface) continue;
    const int order = surface->sortingOrder;
    if (order == kUnderSortingOrder || order == kPickedSortingOrder)
      surface->sortingOrder = layerOrder + order;
  }
}

}  // namespace Content
