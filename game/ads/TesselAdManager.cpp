#include "game/ads/TesselAdManager.h"

#include "engine/core/Log.h"
#include "game/ads/AdManager.h"
#include "game/ads/UILoadingAds.h"
#include "game/core/GameManager.h"
#include "game/core/UiController.h"
#include "game/ui/PopupDialogCanvas.h"

namespace Tessel {

namespace {

AdManager* Facade(const char* operation) {
  AdManager* ads = AdManager::Instance();
  if (!ads) Engine::Log::Warning(std::string("TesselAdManager.") + operation + ": no AdManager; ignored");
  return ads;
}

void ResetCooldown() {
  if (GameManager* gm = GameManager::Instance()) gm->ResetTimeOpenAds();
}

}  // namespace

void TesselAdManager::Init() {
  if (AdManager* ads = Facade("Init")) ads->Init();
}

void TesselAdManager::LoadBannerAds() {
  if (AdManager* ads = Facade("LoadBannerAds")) ads->ShowBanner();
}

bool TesselAdManager::CooldownOver() {
  const GameManager* gm = GameManager::Instance();
  return gm && gm->CheckTimeOpenAds();
}

void TesselAdManager::ShowInterstitial(const std::string&) {
  AdManager* ads = Facade("ShowInterstitial");
  if (!ads || !CooldownOver() || !ads->IsInterstitialLoaded(ShowType::INTERSTITIAL)) return;
  GameManager* gm = GameManager::Instance();
  UI::UILoadingAds* screen = gm->UiController() ? gm->UiController()->uiLoadingAds.Get() : nullptr;
  if (!screen) {
    Engine::Log::Warning("TesselAdManager.ShowInterstitial: no countdown screen; ignored");
    return;
  }
  screen->Show(true, true);
  screen->Init();
}

void TesselAdManager::ShowInterNoLoading(const std::string& placement) {
  AdManager* ads = Facade("ShowInterNoLoading");
  if (!ads || !CooldownOver()) return;
  ResetCooldown();
  ads->ShowAd(placement, ShowType::INTERSTITIAL);
}

RewardAdStatus TesselAdManager::ShowAdsReward(std::function<void()> onRewarded, const std::string& placement,
                                              bool isAutoLog) {
  AdManager* ads = Facade("ShowAdsReward");
  if (!ads) return RewardAdStatus::NoVideoNoInterstitialReward;
  const RewardAdStatus status = ads->ShowAdsReward(std::move(onRewarded), placement, isAutoLog);
  switch (status) {
    case RewardAdStatus::NoInternet:
      Toast(kNoInternet);
      break;
    case RewardAdStatus::NoVideoNoInterstitialReward:
      Toast(kNoVideo);
      break;
    case RewardAdStatus::ShowVideoReward:
    case RewardAdStatus::ShowInterstitialReward:
      ResetCooldown();
      break;
  }
  return status;
}

void TesselAdManager::Toast(const char* text) {
  if (UI::PopupDialogCanvas* dialog = UI::PopupDialogCanvas::Instance())
    dialog->Show(text);
  else
    Engine::Log::Warning(std::string("TesselAdManager: no message dialog for \"") + text + "\"");
}

}  // namespace Tessel
