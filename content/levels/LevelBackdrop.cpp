#include "content/levels/LevelBackdrop.h"

#include "engine/render/SpriteRenderer.h"
#include "game/core/GameManager.h"
#include "game/core/UiController.h"
#include "game/data/DataTexture.h"
#include "game/data/PlayerDataManager.h"
#include "game/ui/UiTop.h"

namespace Content {

void LevelBackdrop::LateUpdate() {
  const Tessel::GameManager* game = Tessel::GameManager::Instance();
  const Tessel::PlayerDataManager* store = Tessel::PlayerDataManager::Instance();
  const Tessel::UI::UiController* screens = game ? game->UiController() : nullptr;
  Tessel::UI::UiTop* top = screens ? screens->uiTop.Get() : nullptr;
  if (!picture || !top || !top->imgBG || !store || !store->DataTexture) return;
  // Only the game's own in-level room is replaced: the finale's photos stay.
  if (top->imgBG->sprite == store->DataTexture->imgBGInGame) top->imgBG->sprite = picture;
}

}  // namespace Content
