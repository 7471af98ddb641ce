#include "engine/net/HttpClient.h"

#include <httplib.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstring>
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
  std::function<void()> cutShort;  // while a request runs
};

namespace {

using Clock = std::chrono::steady_clock;

struct Target {
  Url url;
  std::string path;  // path and query, at least "/"
};

std::optional<Target> SplitUrl(const std::string& text) {
  std::optional<Url> url = Url::Parse(text);
  if (!url || (url->scheme != "http" && url->scheme != "https")) return std::nullopt;
  std::string path = url->rest;
  if (const size_t fragment = path.find('#'); fragment != std::string::npos) path.erase(fragment);
  if (path.empty() || path[0] != '/') path.insert(path.begin(), '/');
  return Target{std::move(*url), path};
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

template <typename Carrier>
void SetTimeouts(Carrier& client, double clamped) {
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

// A connection that reads a fixed answer and then its end, and takes whatever is written.
class AnswerStream final : public httplib::Stream {
 public:
  explicit AnswerStream(std::string_view bytes) : rest(bytes) {}

  bool is_readable() const override { return true; }
  bool is_writable() const override { return true; }
  ssize_t read(char* into, size_t size) override {
    size = std::min(size, rest.size());
    std::memcpy(into, rest.data(), size);
    rest.remove_prefix(size);
    return static_cast<ssize_t>(size);
  }
  ssize_t write(const char*, size_t size) override { return static_cast<ssize_t>(size); }
  void get_remote_ip_and_port(std::string& ip, int& port) const override {
    ip = "127.0.0.1";
    port = 0;
  }
  void get_local_ip_and_port(std::string& ip, int& port) const override { get_remote_ip_and_port(ip, port); }
  socket_t socket() const override { return INVALID_SOCKET; }

 private:
  std::string_view rest;
};

// httplib's client with every connection it opens (a redirect to the same host too) reading the
// answer from its start instead of a socket; the reading itself is httplib's, as for the network.
class AnswerClient final : public httplib::ClientImpl {
 public:
  AnswerClient(const std::string& host, int port, std::string_view bytes)
      : httplib::ClientImpl(host, port), answer(bytes) {}

 protected:
  bool create_and_connect_socket(Socket&, httplib::Error&) override { return true; }
  bool process_socket(const Socket&, std::function<bool(httplib::Stream&)> callback) override {
    AnswerStream stream(answer);
    return callback(stream);
  }

 private:
  std::string_view answer;
};

// The host and port httplib's client is made with: no brackets around an IPv6 address, the
// scheme's port when none is given.
std::optional<std::pair<std::string, int>> HostAndPort(const Url& url) {
  std::string host = url.host;
  if (host.size() >= 2 && host.front() == '[' && host.back() == ']') host = host.substr(1, host.size() - 2);
  if (url.port.empty()) return std::pair{host, url.scheme == "https" ? 443 : 80};
  int port = 0;
  auto [end, error] = std::from_chars(url.port.data(), url.port.data() + url.port.size(), port);
  if (error != std::errc() || end != url.port.data() + url.port.size() || port < 1 || port > 65535)
    return std::nullopt;
  return std::pair{host, port};
}

// The request itself, over whichever client carries its bytes.
template <typename Carrier>
HttpClient::Response Exchange(Carrier& client, const std::string& path, const HttpClient::Request& request,
                              std::mutex& clientMutex, std::function<void()>& cutShort,
                              const std::atomic<bool>& stopping) {
  const double timeout = UsableTimeout(request.timeoutSeconds);
  SetTimeouts(client, timeout);
  client.set_follow_location(true);
  {
    std::lock_guard lock(clientMutex);
    if (stopping) return Failed(HttpClient::Failure::Stopped, "stopped");
    cutShort = [&client] { client.stop(); };
  }

  const auto started = Clock::now();
  const auto deadline =
      started + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(timeout));
  bool tooLarge = false;
  bool late = false;
  HttpClient::Response out;
  auto result = client.Get(
      path,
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
    cutShort = nullptr;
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

// On a worker thread, or on the caller's with a canned answer.
HttpClient::Response Perform(const HttpClient::Request& request, const std::string* answer,
                             std::mutex& clientMutex, std::function<void()>& cutShort,
                             const std::atomic<bool>& stopping) {
  const auto target = SplitUrl(request.url);
  if (!target) return Failed(HttpClient::Failure::BadUrl, "not an http or https address");
  if (answer) {
    const auto hostAndPort = HostAndPort(target->url);
    if (!hostAndPort) return Failed(HttpClient::Failure::BadUrl, "the address cannot be used");
    AnswerClient client(hostAndPort->first, hostAndPort->second, *answer);
    return Exchange(client, target->path, request, clientMutex, cutShort, stopping);
  }
  httplib::Client client(target->url.Origin());
  if (!client.is_valid()) return Failed(HttpClient::Failure::BadUrl, "the address cannot be used");
  return Exchange(client, target->path, request, clientMutex, cutShort, stopping);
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
  workers.push_back(std::move(worker));
  if (cannedAnswer) return Work(*w, request, done, &*cannedAnswer);
  w->thread = std::thread(
      [w, request = std::move(request), done = std::move(done)] { Work(*w, request, done, nullptr); });
}

void HttpClient::Work(Worker& worker, const Request& request, const Callback& done,
                      const std::string* answer) {
  auto response = std::make_shared<Response>(
      Perform(request, answer, worker.clientMutex, worker.cutShort, worker.stopping));
  const bool timedOut = response->failure == Failure::Timeout;
  worker.slot->Answer(
      [done, response] {
        if (done) done(*response);
      },
      timedOut);
  worker.done = true;
}

void HttpClient::AnswerWith(std::string answer) { cannedAnswer = std::move(answer); }

size_t HttpClient::InFlight() const {
  return static_cast<size_t>(
      std::count_if(workers.begin(), workers.end(), [](const auto& w) { return !w->slot->Settled(); }));
}

void HttpClient::Stop(Worker& worker) {
  std::lock_guard lock(worker.clientMutex);
  worker.stopping = true;
  if (worker.cutShort) worker.cutShort();
}

void HttpClient::Reap() {
  std::erase_if(workers, [](const std::unique_ptr<Worker>& w) {
    if (!w->done || !w->slot->Settled()) return false;
    if (w->thread.joinable()) w->thread.join();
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
