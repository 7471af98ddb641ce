#pragma once

#include <httplib.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

namespace SdkTesting {

// An HTTP server on 127.0.0.1 at a free port, inside the test process.
//   /config  answers the body, status and Retry-After set by Serve
//   /hold    answers only when released (or after 10 s), for timeouts and shutdowns
//   /slow    answers like /config, but `slowMillis` of real time later (or when released)
//   /stream  answers `streamBytes` bytes in chunks, without a length up front
class LocalHttpServer {
 public:
  LocalHttpServer() {
    server.Get("/config", [this](const httplib::Request&, httplib::Response& res) {
      ++hits;
      std::lock_guard lock(mutex);
      res.status = status;
      if (!retryAfter.empty()) res.set_header("Retry-After", retryAfter);
      res.set_content(body, "application/json");
    });
    server.Get("/slow", [this](const httplib::Request&, httplib::Response& res) {
      std::unique_lock lock(mutex);
      releasedCv.wait_for(lock, std::chrono::milliseconds(slowMillis.load()), [this] { return released; });
      ++hits;
      res.status = status;
      res.set_content(body, "application/json");
    });
    server.Get("/hold", [this](const httplib::Request&, httplib::Response& res) {
      std::unique_lock lock(mutex);
      releasedCv.wait_for(lock, std::chrono::seconds(10), [this] { return released; });
      res.set_content("late", "text/plain");
    });
    server.Get("/stream", [this](const httplib::Request&, httplib::Response& res) {
      res.set_chunked_content_provider("text/plain", [this](size_t offset, httplib::DataSink& sink) {
        if (offset >= streamBytes) {
          sink.done();
          return true;
        }
        const std::string chunk(std::min<size_t>(64 * 1024, streamBytes - offset), 'x');
        return sink.write(chunk.data(), chunk.size());
      });
    });
    port = server.bind_to_any_port("127.0.0.1");
    thread = std::thread([this] { server.listen_after_bind(); });
    // A stop before the listening loop has started is lost, and the join would then wait for ever.
    while (port > 0 && !server.is_running()) std::this_thread::yield();
  }

  ~LocalHttpServer() {
    Release();
    server.stop();
    thread.join();
  }

  std::string Url(const std::string& path = "/config") const {
    return "http://127.0.0.1:" + std::to_string(port) + path;
  }

  void Serve(std::string content, int code = 200, std::string retry = "") {
    std::lock_guard lock(mutex);
    body = std::move(content);
    status = code;
    retryAfter = std::move(retry);
  }

  void Release() {
    {
      std::lock_guard lock(mutex);
      released = true;
    }
    releasedCv.notify_all();
  }

  int Hits() const { return hits; }

  std::atomic<size_t> streamBytes{0};
  std::atomic<int> slowMillis{2000};

 private:
  httplib::Server server;
  std::thread thread;
  int port = 0;
  std::mutex mutex;
  std::condition_variable releasedCv;
  bool released = false;
  std::string body = "{}";
  int status = 200;
  std::string retryAfter;
  std::atomic<int> hits{0};
};

}  // namespace SdkTesting
