#include "sdk/appopen/LocalAppOpenAds.h"

#include <algorithm>
#include <cctype>

#include "sdk/ads/AdBehaviour.h"
#include "sdk/appopen/LocalAppOpenAd.h"

namespace Sdk {

namespace {

bool AllDigits(const std::string& text, size_t from, size_t count) {
  return std::all_of(text.begin() + from, text.begin() + from + count,
                     [](unsigned char c) { return std::isdigit(c); });
}

std::optional<AppOpenError> LoadFailure(const std::string& unit, const AdBehaviour& behaviour) {
  if (!LocalAppOpenAds::IsUnitForm(unit))
    return AppOpenError{AppOpenError::kInvalidRequest, "Invalid ad unit ID."};
  switch (behaviour.DrawLoadOutcome()) {
    case AdBehaviour::Outcome::Fill:
      return std::nullopt;
    case AdBehaviour::Outcome::NoFill:
      return AppOpenError{AppOpenError::kNoFill, "No fill."};
    case AdBehaviour::Outcome::NoNetwork:
      return AppOpenError{AppOpenError::kNetworkError, "Network error."};
    case AdBehaviour::Outcome::Failed:
      return AppOpenError{AppOpenError::kInternalError, "Internal error."};
  }
  return AppOpenError{};
}

}  // namespace

LocalAppOpenAds::LocalAppOpenAds() : StandIn("app_open") {}

bool LocalAppOpenAds::IsUnitForm(const std::string& unit) {
  static const std::string prefix = "ca-app-pub-";
  constexpr size_t kPublisherDigits = 16, kUnitDigits = 10;
  const size_t slash = prefix.size() + kPublisherDigits;
  return unit.size() == slash + 1 + kUnitDigits && unit.compare(0, prefix.size(), prefix) == 0 &&
         AllDigits(unit, prefix.size(), kPublisherDigits) && unit[slash] == '/' &&
         AllDigits(unit, slash + 1, kUnitDigits);
}

void LocalAppOpenAds::SetUserConsent(bool consent) { RecordCall("SetUserConsent", {{"consent", consent}}); }

void LocalAppOpenAds::Initialize(const Requester& requester, std::function<void()> onInitialized) {
  RecordCall("Initialize");
  Later(requester, AdBehaviour::Read().initLatency, [this, onInitialized = std::move(onInitialized)] {
    RecordCallback("OnInitialized");
    if (onInitialized) onInitialized();
  });
}

void LocalAppOpenAds::Load(const Requester& requester, const std::string& unit, LoadCallback onLoaded) {
  RecordCall("Load", {{"unit", unit}});
  const AdBehaviour behaviour = AdBehaviour::Read();
  // A malformed unit is refused by the service at once; anything else takes the network's time.
  auto failure = LoadFailure(unit, behaviour);
  const bool refused = failure && failure->code == AppOpenError::kInvalidRequest;
  Later(requester, refused ? 0 : behaviour.LoadLatency(),
        [this, unit, failure, onLoaded = std::move(onLoaded)] {
          if (failure) {
            RecordCallback("OnAdLoadFailed",
                           {{"unit", unit}, {"code", failure->code}, {"message", failure->message}});
            if (onLoaded) onLoaded(nullptr, failure);
            return;
          }
          RecordCallback("OnAdLoaded", {{"unit", unit}});
          if (onLoaded) onLoaded(std::make_shared<LocalAppOpenAd>(unit, screenBusy), std::nullopt);
        });
}

}  // namespace Sdk
