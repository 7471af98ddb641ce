#pragma once

#include <cstdint>
#include <memory>

#include "sdk/appopen/AppOpenAd.h"
#include "sdk/core/StandIn.h"

namespace Sdk {

// An app-open ad loaded by LocalAppOpenAds. It expires four hours after loading, as the real
// service's ads do, and fails to show when used twice or while another one is on the screen.
// Made shared: an owner may drop it from inside one of its own events.
class LocalAppOpenAd : public AppOpenAd,
                       public std::enable_shared_from_this<LocalAppOpenAd>,
                       private StandIn {
 public:
  static constexpr int64_t kLifetimeSeconds = 4 * 3600;

  LocalAppOpenAd(std::string unit, std::shared_ptr<bool> screenBusy);
  ~LocalAppOpenAd();

  void SetEvents(const Requester& requester, AppOpenAdEvents events) override;
  bool CanShow() const override;
  void Show() override;
  void Destroy() override;
  const std::string& Unit() const override { return unit; }

 private:
  void FailToShow(int code, const char* message);
  void Finish();
  void LeaveScreen();
  template <class Fn, class... Args>
  void Fire(const char* name, Fn AppOpenAdEvents::*event, const Args&... args);

  std::string unit;
  std::shared_ptr<bool> screenBusy;
  int64_t loadedAt;
  Requester eventsOwner = Requester::Unowned();
  AppOpenAdEvents events;
  bool shown = false;
  bool onScreen = false;
  bool destroyed = false;
};

}  // namespace Sdk
