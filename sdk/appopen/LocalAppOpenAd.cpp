#include "sdk/appopen/LocalAppOpenAd.h"

#include <cmath>

#include "engine/time/DeviceClock.h"
#include "sdk/ads/AdBehaviour.h"
#include "sdk/core/SdkLog.h"

namespace Sdk {

LocalAppOpenAd::LocalAppOpenAd(std::string adUnit, std::shared_ptr<bool> busy)
    : StandIn("app_open"),
      unit(std::move(adUnit)),
      screenBusy(std::move(busy)),
      loadedAt(Engine::DeviceClock::Now()) {}

// An ad dropped while on the screen takes itself off it.
LocalAppOpenAd::~LocalAppOpenAd() { LeaveScreen(); }

void LocalAppOpenAd::LeaveScreen() {
  if (onScreen) *screenBusy = false;
  onScreen = false;
}

void LocalAppOpenAd::SetEvents(const Requester& requester, AppOpenAdEvents list) {
  RecordCall("SetEvents", {{"unit", unit}});
  eventsOwner = requester;
  events = std::move(list);
}

bool LocalAppOpenAd::CanShow() const {
  const int64_t age = Engine::DeviceClock::Now() - loadedAt;
  return !shown && !destroyed && age >= 0 && age < kLifetimeSeconds;
}

template <class Fn, class... Args>
void LocalAppOpenAd::Fire(const char* name, Fn AppOpenAdEvents::*event, const Args&... args) {
  if (destroyed) return;
  RecordCallback(name, {{"unit", unit}});
  if (eventsOwner.IsAlive() && events.*event) (events.*event)(args...);
}

void LocalAppOpenAd::Show() {
  RecordCall("Show", {{"unit", unit}});
  if (destroyed) {
    SdkLog::Warning("app-open ads: Show on a destroyed ad; ignored");
    return;
  }
  if (shown) return FailToShow(AppOpenError::kAdReused, "The ad has already been shown.");
  if (!CanShow()) return FailToShow(AppOpenError::kNotReady, "The ad has expired.");
  if (*screenBusy) return FailToShow(AppOpenError::kNotReady, "Another full-screen ad is showing.");
  const AdBehaviour behaviour = AdBehaviour::Read();
  if (AdBehaviour::Chance(behaviour.displayErrorRate))
    return FailToShow(AppOpenError::kShowInternalError, "Internal error.");
  shown = true;
  onScreen = true;
  *screenBusy = true;
  const AdValue value{std::llround(behaviour.Revenue("app_open") * 1e6), "USD"};
  Later(Requester::Unowned(), 0, [this, value] {
    const auto keep = weak_from_this().lock();  // alive until its last event has returned
    Fire("OnAdFullScreenContentOpened", &AppOpenAdEvents::onOpened);
    Fire("OnAdImpressionRecorded", &AppOpenAdEvents::onImpressionRecorded);
    Fire("OnAdPaid", &AppOpenAdEvents::onPaid, value);
  });
  Later(Requester::Unowned(), behaviour.watchSeconds, [this] {
    const auto keep = weak_from_this().lock();
    Finish();
  });
}

void LocalAppOpenAd::Finish() {
  LeaveScreen();
  Fire("OnAdFullScreenContentClosed", &AppOpenAdEvents::onClosed);
}

void LocalAppOpenAd::FailToShow(int code, const char* message) {
  const AppOpenError error{code, message};
  Later(Requester::Unowned(), 0, [this, error] {
    const auto keep = weak_from_this().lock();
    Fire("OnAdFullScreenContentFailed", &AppOpenAdEvents::onFailedToShow, error);
  });
}

void LocalAppOpenAd::Destroy() {
  RecordCall("Destroy", {{"unit", unit}});
  if (destroyed) return;
  destroyed = true;
  LeaveScreen();
}

}  // namespace Sdk
