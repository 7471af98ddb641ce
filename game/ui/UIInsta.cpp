#include "game/ui/UIInsta.h"

#include <string>

#include "game/audio/SoundManager.h"
#include "game/data/PlayerDataManager.h"

namespace Tessel::UI {

namespace {
const Engine::OperationTable<UIInsta> operations{
    {"Init", &UIInsta::Init},
    {"OnBackPressed", &UIInsta::OnBackPressed},
};
}  // namespace

bool UIInsta::Invoke(std::string_view operation) { return operations.Call(*this, operation); }

void UIInsta::Awake() {
  UICanvas::Awake();
  if (btnBack)
    btnBack->onClick.AddListener([feed = Engine::Ref<UIInsta>(this)] {
      if (UIInsta* self = feed.Get()) self->OnBackPressed();
    });
}

void UIInsta::Init() {
  const PlayerDataManager* data = PlayerDataManager::Instance();
  const int numPosts = data ? data->GetNumTexture() : 0;
  if (txtNumPage) txtNumPage->text = std::to_string(numPosts);
  ShowPages(numPosts);
  ShowThumbnails(numPosts);
}

// Pages fill from the end of the array: the last page holds the oldest posts.
void UIInsta::ShowPages(int numPosts) {
  const int count = static_cast<int>(objPage.size());
  Engine::GameObject* on = objPageOn ? &objPageOn->gameObject() : nullptr;
  Engine::GameObject* off = objPageOff ? &objPageOff->gameObject() : nullptr;
  for (int p = 0; p < count; ++p) {
    Engine::GameObject* page = objPage[p].Get();
    if (!page) continue;
    // Through the hidden container, so the pages on show keep their array order.
    if (off) page->SetParent(off, false);
    const bool isShown = (count - 1 - p) * itemsPerPage < numPosts;
    if (isShown && on) page->SetParent(on, false);
    page->SetActive(isShown);
  }
}

// The last thumbnail holds record 0, so the newest record comes first in the grid.
void UIInsta::ShowThumbnails(int numPosts) {
  const int count = static_cast<int>(itemInstas.size());
  for (int i = 0; i < count; ++i) {
    ItemInsta* item = itemInstas[i].Get();
    if (!item) continue;
    const int record = count - 1 - i;
    item->gameObject().SetActive(record < numPosts);
    if (record < numPosts) item->Init(record);
  }
}

void UIInsta::OnBackPressed() {
  Show(false, true);
  if (SoundManager* sound = SoundManager::Instance()) sound->PlaySoundButton();
}

}  // namespace Tessel::UI
