#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Ref.h"

namespace Engine {

// HTTP GET off the main thread. Each request runs on its own worker with a deadline and a cap on
// the body size; its answer reaches the main thread through the world's AnswerQueue, so a
// simulated run sees it at a frame fixed by the seed, and a request with no answer fails at its
// timeout's game time. One client per world: a world that ends stops its requests.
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
  // then (pass nullptr when no object owns the request); a request nobody waits for is stopped.
  void Get(Request request, std::shared_ptr<LifeToken> owner, Callback done);
  // Requests whose answer has neither run nor been dropped.
  size_t InFlight() const;

  // For harnesses: from now on every connection reads `answer` as a server would send it before
  // hanging up, through the same reader a socket's bytes go through, and a request is made at
  // once on the calling thread; its answer still runs in a later frame.
  void AnswerWith(std::string answer);

  static const char* FailureName(Failure failure);

 private:
  struct Worker;

  static void Work(Worker& worker, const Request& request, const Callback& done, const std::string* answer);
  static void Stop(Worker& worker);
  void Reap();

  std::vector<std::unique_ptr<Worker>> workers;  // main thread only
  std::optional<std::string> cannedAnswer;
};

}  // namespace Engine
