// The remote-configuration server's answer, byte for byte as it comes off the connection: status
// line, headers (Content-Length, Retry-After, chunking) and body, read by the HTTP client's reader
// (fed the bytes directly, as a socket would give them before hanging up) and handled by the remote
// configuration's fetch. Every fetch ends within its time limit, and what it keeps makes sense: a
// throttle of at most a day, values only from a well-formed document.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/World.h"
#include "engine/net/HttpClient.h"
#include "engine/platform/AnswerQueue.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/Settings.h"
#include "engine/time/DeviceClock.h"
#include "fuzz/FuzzSupport.h"
#include "fuzz/ScratchFile.h"
#include "sdk/core/PublisherSettings.h"
#include "sdk/core/Requester.h"
#include "sdk/remoteconfig/LocalRemoteConfig.h"
#include "sdk/remoteconfig/RemoteDocument.h"

namespace {

constexpr int64_t kClock = 1'700'000'000;
constexpr double kTimeoutSeconds = 2;
constexpr float kFrame = 1.0f / 60;
// The fetch's time limit in frames, and one more for its answer to run.
constexpr int kMostFrames = static_cast<int>(kTimeoutSeconds / kFrame) + 2;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  Fuzz::SilenceLog();
  Engine::DataFolder::SetOverride(Fuzz::ScratchFile::Folder());
  // A redirect to another host goes to the network: to a closed port of this machine.
  Engine::Settings::Set(Sdk::PublisherSettings::kRemoteConfigUrl, "http://127.0.0.1:9/config");
  Engine::Settings::Set("remote_config_timeout", kTimeoutSeconds);
  // The answer is due in the first frame; a later one would only add frames that wait for it.
  Engine::Settings::Set(Engine::AnswerQueue::kLatencyMinKey, 0);
  Engine::Settings::Set(Engine::AnswerQueue::kLatencyMaxKey, 0);
  Engine::DeviceClock::SetFixed(kClock);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  // A fresh data folder, so no cached fetch or throttle of an earlier input answers for this one.
  const Fuzz::ScratchFile marker("sdk/.fresh", "");
  Engine::World world;
  Engine::HttpClient::Current().AnswerWith(std::string(bytes));
  Sdk::LocalRemoteConfig config;
  std::optional<Sdk::TaskOutcome> outcome;
  config.Fetch(Sdk::Requester::Unowned(), 0, [&](Sdk::TaskOutcome o) { outcome = o; });
  for (int frame = 0; frame < kMostFrames && !outcome; ++frame) world.Step(kFrame);
  Fuzz::Check(outcome.has_value(), "every fetch ends within its time limit");
  const Sdk::ConfigInfo info = config.Info();
  Fuzz::Check(info.throttledEndTime == 0 ||
                  (info.throttledEndTime > kClock &&
                   info.throttledEndTime <= kClock + Sdk::LocalRemoteConfig::kMaxThrottleSeconds),
              "a throttle lasts at most a day");
  if (*outcome == Sdk::TaskOutcome::Completed) {
    bool activated = false;
    config.Activate(Sdk::Requester::Unowned(), [&](bool a) { activated = a; });
    for (int frame = 0; frame < 3 && !activated; ++frame) world.Step(1.0f / 60);
    Fuzz::Check(activated, "a completed fetch has values to activate");
    for (const std::string& key : config.ActiveKeys()) Fuzz::Check(!key.empty(), "no key is empty");
  }
  return 0;
}
