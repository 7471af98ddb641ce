#pragma once

#include <memory>

#include "sdk/appopen/IAppOpenAds.h"
#include "sdk/core/StandIn.h"

namespace Sdk {

// The local stand-in for the app-open ad service: it initialises after a moment, and loads take
// the ads' latency and fail as the ads' settings say (AdBehaviour), or at once for a unit not
// in the service's form. Calls go to the call log under "app_open".
class LocalAppOpenAds : public IAppOpenAds, private StandIn {
 public:
  LocalAppOpenAds();

  void SetUserConsent(bool consent) override;
  void Initialize(const Requester& requester, std::function<void()> onInitialized) override;
  void Load(const Requester& requester, const std::string& unit, LoadCallback onLoaded) override;

  bool IsShowingAd() const { return *screenBusy; }
  // "ca-app-pub-", 16 digits, "/", 10 digits: 38 characters.
  static bool IsUnitForm(const std::string& unit);

 private:
  std::shared_ptr<bool> screenBusy = std::make_shared<bool>(false);  // shared with the ads
};

}  // namespace Sdk
