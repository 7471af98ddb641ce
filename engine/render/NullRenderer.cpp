#include "engine/render/NullRenderer.h"

namespace Engine {

void NullRenderer::Render(const DrawList& list) {
  ++frames;
  lastItemCount = list.items.size();
  for (const auto& item : list.items) {
    switch (item.kind) {
      case DrawItem::Kind::Quad:
        ++quads;
        break;
      case DrawItem::Kind::Line:
        ++lines;
        break;
      case DrawItem::Kind::Text:
        ++texts;
        break;
    }
  }
}

}  // namespace Engine
