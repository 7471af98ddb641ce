#include "sdk/core/Services.h"

#include "engine/core/World.h"
#include "sdk/ads/LocalAdMediation.h"
#include "sdk/analytics/LocalAnalytics.h"
#include "sdk/appopen/LocalAppOpenAds.h"
#include "sdk/attribution/LocalAttribution.h"
#include "sdk/platform/LocalDependencyCheck.h"
#include "sdk/remoteconfig/LocalRemoteConfig.h"
#include "sdk/review/LocalReview.h"

namespace Sdk {

namespace {

// The stand-in made for each service when none was installed.
template <class Interface>
struct StandInOf;
template <>
struct StandInOf<IAdMediation> {
  using Type = LocalAdMediation;
};
template <>
struct StandInOf<IAppOpenAds> {
  using Type = LocalAppOpenAds;
};
template <>
struct StandInOf<IAttribution> {
  using Type = LocalAttribution;
};
template <>
struct StandInOf<IAnalytics> {
  using Type = LocalAnalytics;
};
template <>
struct StandInOf<IRemoteConfig> {
  using Type = LocalRemoteConfig;
};
template <>
struct StandInOf<IReview> {
  using Type = LocalReview;
};
template <>
struct StandInOf<IDependencyCheck> {
  using Type = LocalDependencyCheck;
};

// Holds the world's services; destroyed with the world, after all its objects.
struct ServiceSet {
  Services::Slots slots;
};

}  // namespace

Services::Slots& Services::Current() { return Engine::World::Current().Subsystem<ServiceSet>().slots; }

template <class Interface>
Interface& Services::Get() {
  auto& slot = std::get<std::unique_ptr<Interface>>(Current());
  if (!slot) slot = std::make_unique<typename StandInOf<Interface>::Type>();
  return *slot;
}

template <class Interface>
void Services::Install(std::unique_ptr<Interface> service) {
  std::get<std::unique_ptr<Interface>>(Current()) = std::move(service);
}

#define SDK_SERVICE(Interface)                    \
  template Interface& Services::Get<Interface>(); \
  template void Services::Install<Interface>(std::unique_ptr<Interface>);
SDK_SERVICE(IAdMediation)
SDK_SERVICE(IAppOpenAds)
SDK_SERVICE(IAttribution)
SDK_SERVICE(IAnalytics)
SDK_SERVICE(IRemoteConfig)
SDK_SERVICE(IReview)
SDK_SERVICE(IDependencyCheck)
#undef SDK_SERVICE

}  // namespace Sdk
