#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "content/ads/AdsBuilder.h"
#include "content/ads/PopupBuilder.h"
#include "engine/core/World.h"
#include "game/ads/AdManager.h"
#include "game/ads/MaxMediationController.h"
#include "game/ads/UILoadingAds.h"
#include "game/services/GameService.h"
#include "sdk/ads/IAdMediation.h"
#include "sdk/analytics/IAnalytics.h"
#include "sdk/attribution/IAttribution.h"
#include "sdk/core/Services.h"
#include "tests/game/core/CoreTestWorld.h"

namespace Tessel::Testing {

// The mediation SDK as the controller sees it, driven by hand: what is ready is set by the
// test, callbacks are fired by the test, and every readiness check, load and show is kept.
class ScriptedMediation : public Sdk::IAdMediation {
 public:
  struct Load {
    Sdk::AdKind kind;
    double time;  // scaled game time of the request
  };
  struct Show {
    Sdk::AdKind kind;
    std::string placement;
  };

  std::map<Sdk::AdKind, bool> ready;
  std::vector<Load> loads;
  std::vector<Show> shows;
  std::vector<Sdk::AdKind> adViews;
  int readinessChecks = 0;

  void AddInitializedListener(const Sdk::Requester&,
                              std::function<void(const Sdk::SdkConfiguration&)> fn) override {
    onInitialized = std::move(fn);
  }
  void SetUserId(const std::string&) override {}
  void SetSdkKey(const std::string&) override {}
  void SetHasUserConsent(bool) override {}
  void InitializeSdk() override {}
  bool IsInitialized() const override { return true; }
  Sdk::SdkConfiguration Configuration() const override { return {true, "US", false}; }
  void AddListener(Sdk::AdKind kind, const Sdk::Requester&, Sdk::AdListener listener) override {
    listeners[kind].push_back(std::move(listener));
  }
  void LoadAd(Sdk::AdKind kind, const std::string&) override {
    loads.push_back({kind, Engine::World::Current().time.time});
  }
  bool IsAdReady(Sdk::AdKind kind, const std::string&) const override {
    ++const_cast<ScriptedMediation*>(this)->readinessChecks;
    auto it = ready.find(kind);
    return it != ready.end() && it->second;
  }
  void ShowAd(Sdk::AdKind kind, const std::string&, const std::string& placement,
              const std::string&) override {
    shows.push_back({kind, placement});
  }
  void CreateAdView(Sdk::AdKind kind, const std::string&, Sdk::AdViewPosition) override {
    adViews.push_back(kind);
  }
  void SetAdViewBackgroundColor(Sdk::AdKind, const std::string&, Engine::Color) override {}
  void ShowAdView(Sdk::AdKind, const std::string&) override {}
  void HideAdView(Sdk::AdKind, const std::string&) override {}

  void FinishInit() {
    if (onInitialized) onInitialized(Configuration());
  }
  size_t LoadCount(Sdk::AdKind kind) const {
    size_t n = 0;
    for (const Load& l : loads) n += l.kind == kind;
    return n;
  }
  // Calls one callback of every listener of `kind`.
  template <class Fn, class... Args>
  void Fire(Sdk::AdKind kind, Fn Sdk::AdListener::*callback, const Args&... args) {
    for (const auto& l : listeners[kind])
      if (l.*callback) (l.*callback)("unit", args...);
  }

 private:
  std::function<void(const Sdk::SdkConfiguration&)> onInitialized;
  std::map<Sdk::AdKind, std::vector<Sdk::AdListener>> listeners;
};

struct LoggedEvent {
  std::string name;
  std::vector<Sdk::AnalyticsParameter> parameters;
};

class RecordingAnalytics : public Sdk::IAnalytics {
 public:
  explicit RecordingAnalytics(std::vector<LoggedEvent>* events) : events(events) {}
  void SetAnalyticsCollectionEnabled(bool) override {}
  void SetSessionTimeout(double) override {}
  void SetUserProperty(const std::string&, const std::string&) override {}
  void LogEvent(const std::string& name, const std::vector<Sdk::AnalyticsParameter>& parameters) override {
    events->push_back({name, parameters});
  }

 private:
  std::vector<LoggedEvent>* events;
};

class RecordingAttribution : public Sdk::IAttribution {
 public:
  explicit RecordingAttribution(std::vector<std::string>* events) : events(events) {}
  std::string DeviceId() override { return "1700000000000-1234567890123456789"; }
  void LogEvent(const std::string& name, const std::map<std::string, std::string>&) override {
    events->push_back(name);
  }
  void LogAdRevenue(const Sdk::AdRevenueRecord&) override {}

 private:
  std::vector<std::string>* events;
};

// The core test world plus the advertising objects of the main scene: the facade with its
// controller, the countdown screen, the popup templates, analytics switched on and recorded,
// and (unless a test asks for the stand-in) a scripted mediation SDK.
class AdsTestWorld : public CoreTestWorld {
 protected:
  explicit AdsTestWorld(bool scripted = true) {
    Sdk::Services::Install<Sdk::IAnalytics>(std::make_unique<RecordingAnalytics>(&events));
    Sdk::Services::Install<Sdk::IAttribution>(std::make_unique<RecordingAttribution>(&attributionEvents));
    if (scripted) {
      auto fake = std::make_unique<ScriptedMediation>();
      sdk = fake.get();
      Sdk::Services::Install<Sdk::IAdMediation>(std::move(fake));
    }
    Content::PopupBuilder::RegisterTemplates(*world);
    {
      Engine::World::BuildScope scope(*world);
      auto& service = Engine::GameObject::Create("GameService").AddComponent<GameService>();
      service.SetEnabled(false);  // no dependency check: analytics counts as started
      service.FirebaseInitialized = true;
    }
    ads = &Content::AdsBuilder::BuildAdManager();
    countdown = &Content::AdsBuilder::BuildLoadingAds();
    gameManager->UiController()->uiLoadingAds = countdown;
    world->Step(kFrame);
    controller = ads->gameObject().GetComponentInChildren<MaxMediationController>();
  }

  void StartAds() {
    ads->Init();
    if (sdk) sdk->FinishInit();
  }

  bool Logged(const std::string& name) const {
    for (const LoggedEvent& e : events)
      if (e.name == name) return true;
    return false;
  }

  std::vector<LoggedEvent> events;
  std::vector<std::string> attributionEvents;
  ScriptedMediation* sdk = nullptr;
  AdManager* ads = nullptr;
  MaxMediationController* controller = nullptr;
  UI::UILoadingAds* countdown = nullptr;
};

}  // namespace Tessel::Testing
