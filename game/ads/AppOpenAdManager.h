#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace Sdk {
class AppOpenAd;
class IAppOpenAds;
struct AppOpenError;
}  // namespace Sdk

namespace Tessel {

// The app-open ad, from its own ad service (not the mediation SDK). It loads from three units in
// turn until one fills, shows the first ad of the run as soon as it has loaded and every later
// one when asked (on a return to the foreground), and loads again from the first unit after
// every showing. One per run: the instance belongs to the current world.
class AppOpenAdManager {
 public:
  static constexpr int kUnitCount = 3;

  static AppOpenAdManager& Instance();

  // The publisher's three app-open units ("app_open_ad_units"), tried first to third.
  std::array<std::string, kUnitCount> unitIds;
  std::shared_ptr<Sdk::AppOpenAd> appOpenAd;
  bool isShowingAd = false;
  int numberRequest = 0;  // the unit the next load uses
  bool isFirtShow = false;
  // Cleared whenever the mediation SDK shows an interstitial or a rewarded video. Nothing reads
  // it: on this game's platforms such an ad never sends the app to the background, so there is
  // no false return to the foreground to hold the app-open ad back from.
  bool IsShowAds = true;

  // Reads the units from the publisher's settings.
  AppOpenAdManager();

  void LoadAd();
  void ShowAdIfAvailable();

 private:
  Sdk::IAppOpenAds& Service() const;
  void OnLoaded(uint64_t request, std::shared_ptr<Sdk::AppOpenAd> ad,
                const std::optional<Sdk::AppOpenError>& error);
  void OnOpened();
  void OnClosed();
  void OnFailedToShow(const Sdk::AppOpenError& error);
  void DropAd();

  uint64_t requestSerial = 0;  // answers to an earlier load than the latest are stale
};

}  // namespace Tessel
