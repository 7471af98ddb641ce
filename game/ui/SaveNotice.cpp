#include "game/ui/SaveNotice.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/prefs/PreferenceStore.h"
#include "game/ads/LoadingStartManager.h"
#include "game/core/GameManager.h"
#include "game/core/UiController.h"
#include "game/ui/PopupDialogCanvas.h"
#include "game/ui/UiMainLobby.h"

namespace Tessel::UI {

bool SaveNotice::LobbyInView() {
  const LoadingStartManager* loading = LoadingStartManager::Instance();
  if (loading && loading->IsScreenShown()) return false;
  const GameManager* game = GameManager::Instance();
  const UiController* screens = game ? game->UiController() : nullptr;
  const UiMainLobby* lobby = screens ? screens->uiMainLobby.Get() : nullptr;
  return lobby && lobby->IsShow();
}

void SaveNotice::Update() {
  const Engine::PreferenceStore* prefs = Engine::World::Current().preferences;
  if (!prefs) return;
  const bool damaged = prefs->StartedFresh() && !toldDamaged;
  // Checked every frame: saving can also stop later in the run (a full disk).
  const bool notSaved = !prefs->IsSaving() && !toldNotSaved;
  if ((!damaged && !notSaved) || !LobbyInView()) return;
  PopupDialogCanvas* dialog = PopupDialogCanvas::Instance();
  if (dialog && dialog->IsShow()) return;  // another message first

  std::string text = damaged ? damagedText : "";
  if (notSaved) text += (text.empty() ? "" : "\n") + std::string(notSavedText);
  toldDamaged = toldDamaged || damaged;
  toldNotSaved = toldNotSaved || notSaved;
  if (dialog)
    dialog->Show(text);
  else
    Engine::Log::Always(Engine::LogLevel::Warning, "SaveNotice: no message dialog for \"" + text + "\"");
}

}  // namespace Tessel::UI
