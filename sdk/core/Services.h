#pragma once

#include <memory>
#include <tuple>

namespace Sdk {

class IAdMediation;
class IAppOpenAds;
class IAttribution;
class IAnalytics;
class IRemoteConfig;
class IReview;
class IDependencyCheck;

// The outside services of the current world. Each is the local stand-in unless one was
// installed in its place (tests install fakes); a new world, as after a relaunch, starts with
// fresh services, like a new process.
class Services {
 public:
  static IAdMediation& Mediation() { return Get<IAdMediation>(); }
  static IAppOpenAds& AppOpenAds() { return Get<IAppOpenAds>(); }
  static IAttribution& Attribution() { return Get<IAttribution>(); }
  static IAnalytics& Analytics() { return Get<IAnalytics>(); }
  static IRemoteConfig& RemoteConfig() { return Get<IRemoteConfig>(); }
  static IReview& Review() { return Get<IReview>(); }
  static IDependencyCheck& Dependencies() { return Get<IDependencyCheck>(); }

  template <class Interface>
  static Interface& Get();
  // Replaces one service of the current world.
  template <class Interface>
  static void Install(std::unique_ptr<Interface> service);

  using Slots =
      std::tuple<std::unique_ptr<IAdMediation>, std::unique_ptr<IAppOpenAds>, std::unique_ptr<IAttribution>,
                 std::unique_ptr<IAnalytics>, std::unique_ptr<IRemoteConfig>, std::unique_ptr<IReview>,
                 std::unique_ptr<IDependencyCheck>>;

 private:
  static Slots& Current();
};

}  // namespace Sdk
