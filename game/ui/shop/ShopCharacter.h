#pragma once

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/data/Types.h"
#include "game/ui/UICanvas.h"
#include "game/ui/shop/PageIndicator.h"
#include "game/ui/shop/ShopTab.h"
#include "game/ui/shop/SkinChanger.h"

namespace Tessel::UI::Shop {

// The avatar screen: a preview of the player's avatar with its pet on show, tabs with pages of
// items and page dots. Showing it makes the first tab current and dresses the preview again
// from the stored equipment. A tab's tap shows its page; an owned item's tap wears it (a worn
// hat, mask or pet is taken off again).
class ShopCharacter : public UICanvas {
 public:
  // Set by designers.
  Engine::Ref<SkinChanger> skinChanger;
  std::vector<Engine::Ref<ShopTab>> tabs;
  std::vector<Engine::Ref<Engine::GameObject>> contents;  // the tab pages, parallel to tabs
  std::vector<Engine::Ref<PageIndicator>> listObjTabBottom;

  void Show(bool isShown, bool isHideMain) override;
  void OnBackPressed() override;
  void ActiveContentTab(int index);
  void OnClickTab(int index);
  void OnClickItem(TypeEquipment type, int id);

 protected:
  void Awake() override;

 private:
  int CurrentTab() const;
  void ShowPageDots();
  void RefreshItems();
};

}  // namespace Tessel::UI::Shop
