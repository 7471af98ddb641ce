#include "engine/net/HttpClient.h"

#include <httplib.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <chrono>
#include <cmath>
#include <optional>

#include "engine/core/World.h"
#include "engine/net/Url.h"
#include "engine/platform/AnswerQueue.h"

namespace Engine {

struct HttpClient::Worker {
  std::thread thread;
  std::shared_ptr<AnswerQueue::Slot> slot;
  std::atomic<bool> done{false};
  std::atomic<bool> stopping{false};
  std::mutex clientMutex;
  httplib::Client* client = nullptr;  // while a request runs, so it can be cut short
};

namespace {

using Clock = std::chrono::steady_clock;

struct Target {
  std::string origin;  // scheme://host[:port]
  std::string path;    // path and query, at least "/"
};

std::optional<Target> SplitUrl(const std::string& text) {
  const std::optional<Url> url = Url::Parse(text);
  if (!url || (url->scheme != "http" && url->scheme != "https")) return std::nullopt;
  std::string path = url->rest;
  if (const size_t fragment = path.find('#'); fragment != std::string::npos) path.erase(fragment);
  if (path.empty() || path[0] != '/') path.insert(path.begin(), '/');
  return Target{url->Origin(), path};
}

std::string Lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  return text;
}

std::optional<size_t> ParseLength(const std::string& text) {
  size_t value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// What a request may wait: a time the clock types can hold, whatever the caller asked for.
double UsableTimeout(double seconds) {
  if (!std::isfinite(seconds)) return HttpClient::Request{}.timeoutSeconds;
  return std::clamp(seconds, 0.001, HttpClient::maxTimeoutSeconds);
}

void SetTimeouts(httplib::Client& client, double clamped) {
  const auto whole = static_cast<time_t>(std::floor(clamped));
  const auto micros = static_cast<time_t>((clamped - static_cast<double>(whole)) * 1e6);
  client.set_connection_timeout(whole, micros);
  client.set_read_timeout(whole, micros);
  client.set_write_timeout(whole, micros);
}

HttpClient::Response Failed(HttpClient::Failure failure, std::string message) {
  HttpClient::Response response;
  response.failure = failure;
  response.message = std::move(message);
  return response;
}

// Runs on a worker thread.
HttpClient::Response Perform(const HttpClient::Request& request, std::mutex& clientMutex,
                             httplib::Client*& active, const std::atomic<bool>& stopping) {
  const auto target = SplitUrl(request.url);
  if (!target) return Failed(HttpClient::Failure::BadUrl, "not an http or https address");
  httplib::Client client(target->origin);
  if (!client.is_valid()) return Failed(HttpClient::Failure::BadUrl, "the address cannot be used");
  const double timeout = UsableTimeout(request.timeoutSeconds);
  SetTimeouts(client, timeout);
  client.set_follow_location(true);
  {
    std::lock_guard lock(clientMutex);
    if (stopping) return Failed(HttpClient::Failure::Stopped, "stopped");
    active = &client;
  }

  const auto started = Clock::now();
  const auto deadline =
      started + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(timeout));
  bool tooLarge = false;
  bool late = false;
  HttpClient::Response out;
  auto result = client.Get(
      target->path,
      [&](const httplib::Response& head) {
        if (head.has_header("Content-Length")) {
          const auto length = ParseLength(head.get_header_value("Content-Length"));
          if (length && *length > request.maxBodyBytes) tooLarge = true;
        }
        return !tooLarge && !stopping;
      },
      [&](const char* data, size_t size) {
        if (stopping) return false;
        if (Clock::now() > deadline) late = true;
        if (out.body.size() + size > request.maxBodyBytes) tooLarge = true;
        if (late || tooLarge) return false;
        out.body.append(data, size);
        return true;
      });
  {
    std::lock_guard lock(clientMutex);
    active = nullptr;
  }

  if (stopping) return Failed(HttpClient::Failure::Stopped, "stopped");
  if (tooLarge)
    return Failed(HttpClient::Failure::TooLarge,
                  "the answer is larger than " + std::to_string(request.maxBodyBytes) + " bytes");
  const bool pastDeadline = Clock::now() >= deadline - std::chrono::milliseconds(50);
  if (late ||
      (!result && (result.error() == httplib::Error::ConnectionTimeout ||
                   ((result.error() == httplib::Error::Read || result.error() == httplib::Error::Write) &&
                    pastDeadline))))
    return Failed(HttpClient::Failure::Timeout, "no answer within the time limit");
  if (!result) return Failed(HttpClient::Failure::Connection, httplib::to_string(result.error()));
  out.status = result->status;
  for (const auto& [name, value] : result->headers) out.headers[Lower(name)] = value;
  return out;
}

}  // namespace

std::string HttpClient::Response::Header(std::string_view name) const {
  auto it = headers.find(Lower(std::string(name)));
  return it == headers.end() ? std::string() : it->second;
}

HttpClient::~HttpClient() {
  for (auto& worker : workers) Stop(*worker);
  for (auto& worker : workers)
    if (worker->thread.joinable()) worker->thread.join();
}

HttpClient& HttpClient::Current() { return World::Current().Subsystem<HttpClient>(); }

void HttpClient::Get(Request request, std::shared_ptr<LifeToken> owner, Callback done) {
  Reap();
  auto worker = std::make_unique<Worker>();
  Worker* w = worker.get();
  w->slot = AnswerQueue::Current().Open(
      {"GET " + request.url, UsableTimeout(request.timeoutSeconds), std::move(owner), [w] { Stop(*w); }});
  w->thread = std::thread([w, request = std::move(request), done = std::move(done)]() mutable {
    auto response = std::make_shared<Response>(Perform(request, w->clientMutex, w->client, w->stopping));
    const bool timedOut = response->failure == Failure::Timeout;
    w->slot->Answer(
        [done = std::move(done), response] {
          if (done) done(*response);
        },
        timedOut);
    w->done = true;
  });
  workers.push_back(std::move(worker));
}

size_t HttpClient::InFlight() const {
  return static_cast<size_t>(
      std::count_if(workers.begin(), workers.end(), [](const auto& w) { return !w->slot->Settled(); }));
}

void HttpClient::Stop(Worker& worker) {
  std::lock_guard lock(worker.clientMutex);
  worker.stopping = true;
  if (worker.client) worker.client->stop();
}

void HttpClient::Reap() {
  std::erase_if(workers, [](const std::unique_ptr<Worker>& w) {
    if (!w->done || !w->slot->Settled()) return false;
    w->thread.join();
    return true;
  });
}

const char* HttpClient::FailureName(Failure failure) {
  switch (failure) {
    case Failure::None:
      return "none";
    case Failure::BadUrl:
      return "bad address";
    case Failure::Connection:
      return "connection failed";
    case Failure::Timeout:
      return "timed out";
    case Failure::TooLarge:
      return "too large";
    case Failure::Stopped:
      return "stopped";
  }
  return "unknown";
}

}  // namespace Engine
