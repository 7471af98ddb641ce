#include "game/ads/AdConsent.h"

#include "engine/core/World.h"
#include "engine/prefs/PreferenceStore.h"
#include "game/ui/PopupGDPR.h"

namespace Tessel {

bool AdConsent::IsGiven() {
  constexpr int kAgreed = 1;
  const Engine::PreferenceStore* prefs = Engine::World::Current().preferences;
  return prefs && prefs->GetInt(UI::PopupGDPR::kAgreeKey, 0) == kAgreed;
}

}  // namespace Tessel
