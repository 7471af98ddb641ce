/*
 * Keeps a tab's current flag and its button picture in step through one setter.
 */
#include "game/ui/shop/ShopTab.h"

namespace Tessel::UI::Shop {

void ShopTab::SetActive(bool isActive) {
  IsActive = isActive;
  const size_t state = isActive ? 0 : 1;
  if (imgButton && state < listSprStateTabs.size()) imgButton->sprite = listSprStateTabs[state];
}

}  // namespace Tessel::UI::Shop
