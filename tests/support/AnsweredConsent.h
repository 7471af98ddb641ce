#pragma once

// Puts a data folder in the state of an installation whose player has already answered the
// consent popup (agreed), so a boot goes straight through the loading screen to the lobby.
#include <filesystem>

#include "engine/platform/DataFolder.h"
#include "engine/prefs/PreferenceStore.h"
#include "game/ui/PopupGDPR.h"

namespace TestSupport {

// Leaves the data folder override pointing at `dataDir`, as the simulator sets it anyway.
inline void SeedAnsweredConsent(const std::filesystem::path& dataDir) {
  std::filesystem::create_directories(dataDir);
  Engine::DataFolder::SetOverride(dataDir);
  auto store = Engine::PreferenceStore::Open(Engine::DataFolder::PreferencesFile());
  store->SetInt(Tessel::UI::PopupGDPR::kShowKey, 1);
  store->SetInt(Tessel::UI::PopupGDPR::kAgreeKey, 1);
}

}  // namespace TestSupport
