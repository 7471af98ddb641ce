#include "game/ads/AppOpenAdManager.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "sdk/appopen/AppOpenAd.h"
#include "sdk/appopen/IAppOpenAds.h"
#include "sdk/core/PublisherSettings.h"
#include "sdk/core/Services.h"

namespace Tessel {

using Engine::Log;

AppOpenAdManager& AppOpenAdManager::Instance() {
  return Engine::World::Current().Subsystem<AppOpenAdManager>();
}

AppOpenAdManager::AppOpenAdManager() {
  const std::vector<std::string> units = Sdk::PublisherSettings::AppOpenUnits();
  if (units.size() != kUnitCount)
    Log::Warning("AppOpenAdManager: " + std::to_string(units.size()) + " app-open units set, " +
                 std::to_string(kUnitCount) + " expected; a missing one fails its load");
  for (size_t i = 0; i < unitIds.size() && i < units.size(); ++i) unitIds[i] = units[i];
}

Sdk::IAppOpenAds& AppOpenAdManager::Service() const { return Sdk::Services::AppOpenAds(); }

void AppOpenAdManager::LoadAd() {
  if (numberRequest < 0 || numberRequest >= kUnitCount) return;
  const std::string& unit = unitIds[numberRequest];
  if (appOpenAd) DropAd();
  Log::Info("Loading the app open ad.");
  const uint64_t request = ++requestSerial;
  Service().Load(Sdk::Requester::Unowned(), unit,
                 [this, request](std::shared_ptr<Sdk::AppOpenAd> ad, std::optional<Sdk::AppOpenError> error) {
                   OnLoaded(request, std::move(ad), error);
                 });
}

void AppOpenAdManager::OnLoaded(uint64_t request, std::shared_ptr<Sdk::AppOpenAd> ad,
                                const std::optional<Sdk::AppOpenError>& error) {
  // A later load has started over from the first unit: this answer is not the one waited for.
  if (request != requestSerial) {
    if (ad) ad->Destroy();
    return;
  }
  if (error || !ad) {
    Log::Error("app open ad failed to load an ad with error : " +
               (error ? error->message : std::string("no ad")));
    ++numberRequest;
    LoadAd();
    return;
  }
  appOpenAd = std::move(ad);
  if (!isFirtShow) ShowAdIfAvailable();
}

void AppOpenAdManager::ShowAdIfAvailable() {
  if (isShowingAd) return;
  if (!appOpenAd) {
    numberRequest = 0;
    LoadAd();
    return;
  }
  isFirtShow = true;
  Sdk::AppOpenAdEvents events;
  events.onClosed = [this] { OnClosed(); };
  events.onFailedToShow = [this](const Sdk::AppOpenError& error) { OnFailedToShow(error); };
  events.onOpened = [this] { OnOpened(); };
  events.onImpressionRecorded = [] { Log::Info("Recorded ad impression"); };
  events.onPaid = [](const Sdk::AdValue& value) {
    Log::Info("App open ad paid " + std::to_string(value.valueMicros) + " " + value.currencyCode + ".");
  };
  appOpenAd->SetEvents(Sdk::Requester::Unowned(), std::move(events));
  appOpenAd->Show();
}

void AppOpenAdManager::OnOpened() {
  Log::Info("Displayed app open ad");
  isShowingAd = true;
}

void AppOpenAdManager::OnClosed() {
  Log::Info("App open ad full screen content closed.");
  DropAd();
  isShowingAd = false;
  numberRequest = 0;
  LoadAd();
}

void AppOpenAdManager::OnFailedToShow(const Sdk::AppOpenError& error) {
  Log::Error("App open ad failed to open full screen content with error : " + error.message);
  DropAd();
  numberRequest = 0;
  LoadAd();
}

// The ad may be the one whose event is running: it is kept alive by that event's caller.
void AppOpenAdManager::DropAd() {
  if (!appOpenAd) return;
  appOpenAd->Destroy();
  appOpenAd.reset();
}

}  // namespace Tessel
