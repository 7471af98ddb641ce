#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <unordered_map>
#include <vector>

#include "engine/core/Ref.h"

namespace Engine {

class HttpPump;

// HTTP GET off the main thread. Each request runs on its own worker with a deadline and a cap on
// the body size; its answer is handed back on the main thread by Pump, which an HttpPump
// component calls once per frame. One client per world: a world that ends stops its requests.
class HttpClient {
 public:
  static constexpr double maxTimeoutSeconds = 3600;

  struct Request {
    std::string url;
    double timeoutSeconds = 10;  // from 1 ms to maxTimeoutSeconds; not a number: 10
    size_t maxBodyBytes = size_t{1} << 20;
  };

  enum class Failure { None, BadUrl, Connection, Timeout, TooLarge, Stopped };

  struct Response {
    Failure failure = Failure::None;
    int status = 0;
    std::string body;
    std::map<std::string, std::string> headers;  // names in lower case
    std::string message;                         // why it failed, for the log

    bool Ok() const { return failure == Failure::None && status >= 200 && status < 300; }
    std::string Header(std::string_view name) const;
  };

  using Callback = std::function<void(const Response&)>;

  HttpClient() = default;
  ~HttpClient();
  HttpClient(const HttpClient&) = delete;
  HttpClient& operator=(const HttpClient&) = delete;

  // The current world's client.
  static HttpClient& Current();

  // Starts a GET. `done` runs on the main thread in a later frame, unless `owner` has died by
  // then (pass nullptr when no object owns the request).
  void Get(Request request, std::shared_ptr<LifeToken> owner, Callback done);
  // Hands finished answers to their callbacks. Called every frame by the pump; tests may call it.
  void Pump();
  size_t InFlight() const { return waiting.size(); }

  static const char* FailureName(Failure failure);

 private:
  struct Worker;
  struct Waiting {
    std::shared_ptr<LifeToken> owner;
    Callback done;
  };

  void EnsurePump();
  void Reap();
  void Finish(uint64_t id, Response response);

  // Main thread only.
  std::unordered_map<uint64_t, Waiting> waiting;
  std::vector<std::unique_ptr<Worker>> workers;
  uint64_t nextId = 1;
  Ref<HttpPump> pump;

  // Shared with the workers.
  std::mutex mutex;
  std::vector<std::pair<uint64_t, Response>> finished;
  std::atomic<bool> stopping{false};
};

}  // namespace Engine
