// The remote-configuration server's answer, byte for byte as it comes off the socket: status line,
// headers (Content-Length, Retry-After, chunking) and body, read by the HTTP client and handled
// by the remote configuration's fetch. Every fetch ends, within its time limit, and what it
// keeps makes sense: a throttle of at most a day, values only from a well-formed document.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>

#include "engine/core/World.h"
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

// A server on 127.0.0.1 that answers every request with the current input, then hangs up.
class RawServer {
 public:
  RawServer() {
    listener = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof(address);
    Fuzz::Check(listener >= 0 && bind(listener, reinterpret_cast<sockaddr*>(&address), length) == 0 &&
                    listen(listener, 8) == 0 &&
                    getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length) == 0,
                "the fuzzing server listens");
    port = ntohs(address.sin_port);
    thread = std::thread([this] { Serve(); });
    thread.detach();  // lives as long as the process
  }

  std::string Url() const { return "http://127.0.0.1:" + std::to_string(port) + "/config"; }

  void Answer(std::string_view bytes) {
    std::lock_guard lock(mutex);
    answer.assign(bytes);
  }

 private:
  void Serve() {
    for (;;) {
      const int connection = accept(listener, nullptr, nullptr);
      if (connection < 0) continue;
      // The request's head, so the client is not cut off mid-write.
      std::string request;
      char buffer[4096];
      while (request.find("\r\n\r\n") == std::string::npos && request.size() < 65536) {
        const ssize_t got = recv(connection, buffer, sizeof(buffer), 0);
        if (got <= 0) break;
        request.append(buffer, static_cast<size_t>(got));
      }
      std::string bytes;
      {
        std::lock_guard lock(mutex);
        bytes = answer;
      }
      for (size_t sent = 0; sent < bytes.size();) {
        const ssize_t put = send(connection, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (put <= 0) break;
        sent += static_cast<size_t>(put);
      }
      shutdown(connection, SHUT_RDWR);
      close(connection);
    }
  }

  int listener = -1;
  int port = 0;
  std::thread thread;
  std::mutex mutex;
  std::string answer;
};

RawServer* server = nullptr;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  Fuzz::SilenceLog();
  Engine::DataFolder::SetOverride(Fuzz::ScratchFile::Folder());
  server = new RawServer();
  Engine::Settings::Set(Sdk::PublisherSettings::kRemoteConfigUrl, server->Url());
  Engine::Settings::Set("remote_config_timeout", 2);
  Engine::DeviceClock::SetFixed(kClock);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  server->Answer(bytes);
  // A fresh data folder, so no cached fetch or throttle of an earlier input answers for this one.
  const Fuzz::ScratchFile marker("sdk/.fresh", "");
  Engine::World world;
  Sdk::LocalRemoteConfig config;
  std::optional<Sdk::TaskOutcome> outcome;
  config.Fetch(Sdk::Requester::Unowned(), 0, [&](Sdk::TaskOutcome o) { outcome = o; });
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!outcome && std::chrono::steady_clock::now() < deadline) {
    world.Step(1.0f / 60);
    std::this_thread::sleep_for(std::chrono::microseconds(100));
  }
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
