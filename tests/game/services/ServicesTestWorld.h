#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/time/DeviceClock.h"
#include "game/services/GameService.h"
#include "sdk/analytics/IAnalytics.h"
#include "sdk/attribution/IAttribution.h"
#include "sdk/core/CallbackQueue.h"
#include "sdk/core/Services.h"
#include "sdk/platform/IDependencyCheck.h"
#include "sdk/remoteconfig/IRemoteConfig.h"
#include "tests/game/data/DataTestWorld.h"

namespace Tessel::Testing {

struct LoggedEvent {
  std::string name;
  std::vector<Sdk::AnalyticsParameter> parameters;
};

// Records what the game asked of analytics. `failOnUserProperty` makes the service throw, as a
// broken native layer would.
class FakeAnalytics : public Sdk::IAnalytics {
 public:
  void SetAnalyticsCollectionEnabled(bool enabled) override { collection = enabled; }
  void SetSessionTimeout(double seconds) override { sessionTimeout = seconds; }
  void SetUserProperty(const std::string& name, const std::string& value) override {
    if (failOnUserProperty) throw std::runtime_error("user properties unavailable");
    userProperties[name] = value;
  }
  using IAnalytics::LogEvent;
  void LogEvent(const std::string& name, const std::vector<Sdk::AnalyticsParameter>& parameters) override {
    events.push_back({name, parameters});
  }
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const LoggedEvent& event : events) names.push_back(event.name);
    return names;
  }

  bool collection = false;
  double sessionTimeout = 0;
  bool failOnUserProperty = false;
  std::map<std::string, std::string> userProperties;
  std::vector<LoggedEvent> events;
};

class FakeAttribution : public Sdk::IAttribution {
 public:
  std::string DeviceId() override { return "1700000000000-1234567890123456789"; }
  void LogEvent(const std::string&, const std::map<std::string, std::string>&) override {}
  void LogAdRevenue(const Sdk::AdRevenueRecord& record) override { records.push_back(record); }
  std::vector<Sdk::AdRevenueRecord> records;
};

// Remote values that are active from the start, as if activated in an earlier run. Answers
// come through the world's callback queue, on the main thread in a later frame.
class FakeRemoteConfig : public Sdk::IRemoteConfig {
 public:
  void SetDefaults(const Sdk::Requester& requester, std::map<std::string, std::string>,
                   std::function<void()> done) override {
    ++setDefaultsCalls;
    Sdk::CallbackQueue::Current().Post(requester, 0, std::move(done));
  }
  void Fetch(const Sdk::Requester& requester, double cacheExpirationSeconds,
             std::function<void(Sdk::TaskOutcome)> done) override {
    ++fetchCalls;
    lastCacheExpiration = cacheExpirationSeconds;
    Sdk::CallbackQueue::Current().Post(requester, 0, [done, outcome = fetchOutcome] { done(outcome); });
  }
  void Activate(const Sdk::Requester& requester, std::function<void(bool)> done) override {
    ++activateCalls;
    Sdk::CallbackQueue::Current().Post(requester, 0, [done] { done(false); });
  }
  Sdk::ConfigInfo Info() const override { return info; }
  std::vector<std::string> ActiveKeys() const override {
    std::vector<std::string> keys;
    for (const auto& [key, value] : values) keys.push_back(key);
    return keys;
  }
  Sdk::ConfigValue GetValue(const std::string& key) const override {
    const auto found = values.find(key);
    return found == values.end() ? Sdk::ConfigValue()
                                 : Sdk::ConfigValue(found->second, Sdk::ValueSource::Remote);
  }

  std::map<std::string, std::string> values;
  Sdk::TaskOutcome fetchOutcome = Sdk::TaskOutcome::Faulted;
  Sdk::ConfigInfo info{Sdk::LastFetchStatus::Failure, Sdk::FetchFailureReason::Error, 0, 0};
  int setDefaultsCalls = 0;
  int activateCalls = 0;
  int fetchCalls = 0;
  double lastCacheExpiration = 0;
};

// The platform's check, answered when the test says so, from a thread of its own.
class FakeDependencyCheck : public Sdk::IDependencyCheck {
 public:
  std::shared_ptr<Sdk::DependencyTask> CheckAndFixDependencies(
      std::function<void(Sdk::DependencyStatus)> onCompleted) override {
    ++checks;
    completion = std::move(onCompleted);
    task = std::make_shared<Sdk::DependencyTask>();
    return task;
  }
  void Answer(Sdk::DependencyStatus status) {
    std::thread worker([this, status] {
      task->Complete(status);
      completion(status);
    });
    worker.join();
  }
  int checks = 0;

 private:
  std::function<void(Sdk::DependencyStatus)> completion;
  std::shared_ptr<Sdk::DependencyTask> task;
};

// Puts a fake in place of the current world's service and keeps a view of it.
template <class Interface, class Fake>
Fake* Install(std::unique_ptr<Fake> fake) {
  Fake* raw = fake.get();
  Sdk::Services::Install<Interface>(std::move(fake));
  return raw;
}

// A fresh world with a preference store on a temporary file and fakes for the outside
// services this subsystem talks to. The store survives Relaunch, as the device's data does.
class ServicesTestWorld : public ::testing::Test {
 protected:
  static constexpr float kFrame = 1 / 60.f;

  ServicesTestWorld() { Boot(); }
  ~ServicesTestWorld() override {
    world.reset();
    Engine::DeviceClock::UseSystem();
    Engine::DeviceClock::SetLocalOffset(savedOffset);
  }

  void Boot() {
    world.reset();
    world = std::make_unique<Engine::World>();
    world->preferences = prefs.get();
    analytics = Install<Sdk::IAnalytics>(std::make_unique<FakeAnalytics>());
    attribution = Install<Sdk::IAttribution>(std::make_unique<FakeAttribution>());
    remote = Install<Sdk::IRemoteConfig>(std::make_unique<FakeRemoteConfig>());
    dependencies = Install<Sdk::IDependencyCheck>(std::make_unique<FakeDependencyCheck>());
    service = nullptr;
  }
  void Relaunch() { Boot(); }

  // The service start-up object as the main scene holds it; it starts in the next frame.
  GameService& AddGameService() {
    service = &Engine::GameObject::Create("GameService").AddComponent<GameService>();
    Step();
    return *service;
  }
  // Start-up with the platform's answer, and the frames in which the services come up.
  GameService& StartServices(Sdk::DependencyStatus status = Sdk::DependencyStatus::Available) {
    AddGameService();
    dependencies->Answer(status);
    Step(3);
    return *service;
  }

  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) world->Step(kFrame);
  }

  const int64_t savedOffset = Engine::DeviceClock::LocalOffset();
  LogCapture logs;
  TemporaryFolder folder;
  std::unique_ptr<Engine::PreferenceStore> prefs = Engine::PreferenceStore::Open(folder.Path() / "prefs.db");
  std::unique_ptr<Engine::World> world;
  FakeAnalytics* analytics = nullptr;
  FakeAttribution* attribution = nullptr;
  FakeRemoteConfig* remote = nullptr;
  FakeDependencyCheck* dependencies = nullptr;
  GameService* service = nullptr;
};

}  // namespace Tessel::Testing
