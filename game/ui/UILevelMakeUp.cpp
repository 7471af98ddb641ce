#include "game/ui/UILevelMakeUp.h"

#include "engine/core/GameObject.h"
#include "game/audio/SoundManager.h"
#include "game/core/GameManager.h"
#include "game/core/UiController.h"
#include "game/ui/UiMainLobby.h"

namespace Tessel::UI {

namespace {

const Engine::OperationTable<UILevelMakeUp> operations{
    {"Init", &UILevelMakeUp::Init},
    {"OnBackPressed", &UILevelMakeUp::OnBackPressed},
};

// The lobby's level button is hidden while the list it opens is on show.
void ShowLobbyLevelButton(bool isShown) {
  GameManager* manager = GameManager::Instance();
  UiController* registry = manager ? manager->UiController() : nullptr;
  UiMainLobby* lobby = registry ? registry->uiMainLobby.Get() : nullptr;
  if (lobby && lobby->btnLevel) lobby->btnLevel->gameObject().SetActive(isShown);
}

}  // namespace

bool UILevelMakeUp::Invoke(std::string_view operation) { return operations.Call(*this, operation); }

void UILevelMakeUp::Awake() {
  UICanvas::Awake();
  if (btnBack)
    btnBack->onClick.AddListener([list = Engine::Ref<UILevelMakeUp>(this)] {
      if (UILevelMakeUp* self = list.Get()) self->OnBackPressed();
    });
}

void UILevelMakeUp::Init() {
  ShowLobbyLevelButton(false);
  const int count = static_cast<int>(itemLevelMakeUp.size());
  // The highest level first; level 1 is the last entry.
  for (int i = 0; i < count; ++i) {
    ItemLevelMakeUp* item = itemLevelMakeUp[i].Get();
    if (!item) continue;
    item->uiLevelMakeUp = this;
    item->Init(count - 1 - i);
  }
}

void UILevelMakeUp::OnBackPressed() {
  Show(false, true);
  ShowLobbyLevelButton(true);
  if (SoundManager* sound = SoundManager::Instance()) sound->PlaySoundButton();
}

}  // namespace Tessel::UI
