/*
 * Swaps a dot's sprite between current and other, leaving the image alone when the sprite list is
 * too short.
 */
#include "game/ui/shop/PageIndicator.h"

#include "engine/core/GameObject.h"
#include "engine/ui/UiImage.h"

namespace Tessel::UI::Shop {

void PageIndicator::SetCurrent(bool isCurrent) {
  const size_t state = isCurrent ? 0 : 1;
  if (auto* image = GetComponent<Engine::UiImage>(); image && state < listSprTab.size())
    image->sprite = listSprTab[state];
}

}  // namespace Tessel::UI::Shop
