#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/Settings.h"
#include "engine/time/DeviceClock.h"
#include "sdk/core/CallLog.h"
#include "sdk/core/PublisherSettings.h"

namespace SdkTesting {

// Publisher values in the form a build carries; tests set them as settings.
inline const std::string kSdkKey = "Kq7" + std::string(79, 'v') + "-_Zx";  // 86 characters
inline const std::string kInterUnit = "0123456789abcdef";
inline const std::string kRewardUnit = "fedcba9876543210";
inline const std::string kBannerUnit = "00112233aabbccdd";
inline const std::vector<std::string> kAppOpenUnits{"ca-app-pub-1234567890123456/1111111111",
                                                    "ca-app-pub-1234567890123456/2222222222",
                                                    "ca-app-pub-1234567890123456/3333333333"};

// A fresh data folder, settings, device clock and world for every test, with every log line
// captured (the log switched on, so plain info lines are seen too).
class SdkWorld : public ::testing::Test {
 protected:
  static constexpr int64_t kStartClock = 1'700'000'000;
  static constexpr float kFrame = 1.0f / 60.0f;

  void SetUp() override {
    std::string pattern = (std::filesystem::temp_directory_path() / "makeover-sdk-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    dir = pattern;
    Engine::DataFolder::SetOverride(dir);
    Engine::Settings::Reset();
    Engine::Settings::Set(Sdk::PublisherSettings::kSdkKey, kSdkKey);
    Engine::Settings::Set(Sdk::PublisherSettings::kInterstitialUnit, kInterUnit);
    Engine::Settings::Set(Sdk::PublisherSettings::kRewardedUnit, kRewardUnit);
    Engine::Settings::Set(Sdk::PublisherSettings::kBannerUnit, kBannerUnit);
    Engine::Settings::Set(Sdk::PublisherSettings::kAppOpenUnits, kAppOpenUnits);
    logWasEnabled = Engine::Log::IsEnabled();
    Engine::Log::SetEnabled(true);
    Engine::Log::SetSink([this](Engine::LogLevel, std::string_view text) { logLines.emplace_back(text); });
    world = std::make_unique<Engine::World>();
    Engine::DeviceClock::SetFixed(kStartClock);
  }

  void TearDown() override {
    world.reset();
    Engine::Log::SetSink(nullptr);
    Engine::Log::SetEnabled(logWasEnabled);
    Engine::DeviceClock::UseSystem();
    Engine::Settings::Reset();
    Engine::DataFolder::SetOverride({});
    std::error_code ignored;
    std::filesystem::remove_all(dir, ignored);
  }

  double Now() const { return world->time.unscaledTime; }

  void Run(double seconds) {
    const double end = Now() + seconds;
    while (Now() < end) world->Step(kFrame);
  }

  // Steps frames until `done` holds; false if it did not within `maxSeconds` of game time.
  bool RunUntil(const std::function<bool()>& done, double maxSeconds = 30) {
    const double end = Now() + maxSeconds;
    while (!done()) {
      if (Now() >= end) return false;
      world->Step(kFrame);
    }
    return true;
  }

  // Steps frames until `done` holds, giving worker threads (HTTP, dependency check) real time
  // to answer; false if it did not within `realSeconds` of wall-clock time.
  bool WaitFor(const std::function<bool()>& done, double realSeconds = 10) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(realSeconds);
    while (!done()) {
      if (std::chrono::steady_clock::now() >= end) return false;
      world->Step(kFrame);
      std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    return true;
  }

  // The process ends and starts again on the same data folder; the device clock runs on.
  void Relaunch() {
    const int64_t clock = Engine::DeviceClock::Now();
    world.reset();
    world = std::make_unique<Engine::World>();
    Engine::DeviceClock::SetFixed(clock);
  }

  bool LogHas(std::string_view part) const {
    for (const auto& line : logLines)
      if (line.find(part) != std::string::npos) return true;
    return false;
  }

  // Names of the service's call-log entries ("call" or "callback" field), in order.
  static std::vector<std::string> Names(const std::string& service, const char* field = "callback") {
    std::vector<std::string> names;
    for (const auto& entry : Sdk::CallLog::Current().Entries(service))
      if (entry.contains(field)) names.push_back(entry[field].get<std::string>());
    return names;
  }

  std::filesystem::path dir;
  std::unique_ptr<Engine::World> world;
  std::vector<std::string> logLines;
  bool logWasEnabled = true;
};

}  // namespace SdkTesting
