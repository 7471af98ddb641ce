/*
 * Connects taps on the avatar screen's tabs and items to the player's stored equipment and to the
 * preview. Awake adds the listeners; Show selects the first tab, dresses the preview and refreshes
 * items and dots. An item tap writes the store first, then changes the preview, then refreshes the
 * items, which read the store again. Which tab is current is kept in the tabs' own IsActive flags,
 * and the page dots are worked out from those.
 */
#include "game/ui/shop/ShopCharacter.h"

#include "engine/ui/Button.h"
#include "engine/ui/ScrollView.h"
#include "game/audio/SoundManager.h"
#include "game/data/PlayerDataManager.h"
#include "game/ui/shop/ShopItem.h"

namespace Tessel::UI::Shop {

namespace {

void PlayButtonSound() {
  if (SoundManager* sound = SoundManager::Instance()) sound->PlaySoundButton();
}

// The listener holds a Ref to the owner, so a tap that arrives after the owner is gone does not
// run the handler and its captured pointer.
template <class Handler>
void OnClick(Engine::Button* button, Engine::Component& owner, Handler handler) {
  if (!button) return;
  button->onClick.AddListener([target = Engine::Ref<Engine::Component>(&owner), handler] {
    if (target) handler();
  });
}

Engine::ScrollView* PagesOf(const Engine::Ref<Engine::GameObject>& content) {
  return content ? content->GetComponentInChildren<Engine::ScrollView>(true) : nullptr;
}

}  // namespace

void ShopCharacter::Awake() {
  UICanvas::Awake();
  for (size_t i = 0; i < tabs.size(); ++i)
    if (ShopTab* tab = tabs[i].Get())
      OnClick(tab->GetComponent<Engine::Button>(), *this, [this, i] { OnClickTab(static_cast<int>(i)); });
  for (const auto& content : contents) {
    if (!content) continue;
    std::vector<ShopItem*> items;
    content->GetComponentsInChildren(items, true);
    // Type and id are copied into the listener here, so a later change to the item's fields would
    // not reach its tap.
    for (ShopItem* item : items)
      OnClick(item->button.Get(), *this, [this, type = item->type, id = item->id] { OnClickItem(type, id); });
    if (Engine::ScrollView* pages = PagesOf(content))
      pages->onPageChanged.AddListener([self = Engine::Ref<ShopCharacter>(this)](int) {
        if (self) self->ShowPageDots();
      });
  }
}

void ShopCharacter::Show(bool isShown, bool isHideMain) {
  UICanvas::Show(isShown, isHideMain);
  if (!isShown) return;
  // Comes before ShowPageDots, which looks for the active tab.
  ActiveContentTab(0);
  if (SkinChanger* dresser = skinChanger.Get()) dresser->Init();
  RefreshItems();
  ShowPageDots();
}

void ShopCharacter::OnBackPressed() {
  UICanvas::OnBackPressed();
  PlayButtonSound();
}

void ShopCharacter::ActiveContentTab(int index) {
  if (index < 0 || index >= static_cast<int>(tabs.size())) return;
  if (tabs[index] && tabs[index]->IsActive) return;
  for (const auto& content : contents)
    if (content) content->SetActive(false);
  for (const auto& tab : tabs)
    if (tab) tab->SetActive(false);
  if (index < static_cast<int>(contents.size()) && contents[index]) contents[index]->SetActive(true);
  // Hides the dots of the tab being left; ShowPageDots turns on those the new tab needs.
  for (const auto& dot : listObjTabBottom)
    if (dot) dot->gameObject().SetActive(false);
  if (tabs[index]) tabs[index]->SetActive(true);
}

void ShopCharacter::OnClickTab(int index) {
  PlayButtonSound();
  ActiveContentTab(index);
  ShowPageDots();
}

void ShopCharacter::OnClickItem(TypeEquipment type, int id) {
  PlayButtonSound();
  PlayerDataManager* data = PlayerDataManager::Instance();
  // A locked item still makes the sound but changes nothing.
  if (!data || !data->GetUnlockSkin(type, id)) return;
  // A body is never bare: tapping the worn skin keeps it on.
  const bool takeOff = data->GetIdEquipSkin(type) == id && type != TypeEquipment::Skin;
  // With hat 4 worn, tapping hat 4 stores -1 and tapping an owned hat 7 stores 7.
  const int worn = takeOff ? -1 : id;
  data->SetIdEquipSkin(type, worn);
  if (SkinChanger* dresser = skinChanger.Get()) dresser->Change(type, worn);
  RefreshItems();
}

int ShopCharacter::CurrentTab() const {
  for (size_t i = 0; i < tabs.size(); ++i)
    if (tabs[i] && tabs[i]->IsActive) return static_cast<int>(i);
  return -1;
}

void ShopCharacter::ShowPageDots() {
  // The dots count the pages of the current tab, when it has more than one.
  const int tab = CurrentTab();
  Engine::ScrollView* pages =
      tab >= 0 && tab < static_cast<int>(contents.size()) ? PagesOf(contents[tab]) : nullptr;
  const int count = pages ? pages->PageCount() : 0;
  for (int i = 0; i < static_cast<int>(listObjTabBottom.size()); ++i) {
    PageIndicator* dot = listObjTabBottom[i].Get();
    if (!dot) continue;
    // Three pages with five dots show dots 0 to 2; a single page shows none.
    dot->gameObject().SetActive(count > 1 && i < count);
    dot->SetCurrent(pages && i == pages->currentPage());
  }
}

void ShopCharacter::RefreshItems() {
  for (const auto& content : contents) {
    if (!content) continue;
    std::vector<ShopItem*> items;
    content->GetComponentsInChildren(items, true);
    for (ShopItem* item : items) item->Refresh();
  }
}

}  // namespace Tessel::UI::Shop
