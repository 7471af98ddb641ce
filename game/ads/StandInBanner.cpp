#include "game/ads/StandInBanner.h"

#include "sdk/ads/LocalAdMediation.h"
#include "sdk/core/PublisherSettings.h"
#include "sdk/core/Services.h"

namespace Tessel {

namespace {
// Only the local stand-in draws a banner; a real SDK draws its own.
bool BannerShowing() {
  const auto* local = dynamic_cast<const Sdk::LocalAdMediation*>(&Sdk::Services::Mediation());
  return local && local->IsAdViewShowing(Sdk::AdKind::Banner, Sdk::PublisherSettings::BannerUnit());
}
}  // namespace

void StandInBanner::Awake() {
  if (strip) strip->SetActive(false);
}

void StandInBanner::Update() {
  const bool showing = BannerShowing();
  if (strip && strip->activeSelf() != showing) strip->SetActive(showing);
}

}  // namespace Tessel
