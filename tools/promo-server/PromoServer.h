#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <random>
#include <string>
#include <thread>

namespace httplib {
class Server;
}

namespace PromoTools {

// A promotion server on 127.0.0.1 for tests and demos. It answers
//   /api/cross_promotion   ROOT/promotion.json, with "{server}" replaced by its own address and
//                          each game's Version raised once for every change of its creative file
//   /creatives/NAME        ROOT/creatives/NAME
//   /remote-config         the remote-configuration document, when one is given
// Each answer can be held back (delay) or turned into an HTTP 503 (failRate, seeded).
class PromoServer {
 public:
  struct Options {
    int port = 0;  // 0: any free port
    std::filesystem::path root;
    double delaySeconds = 0;
    double failRate = 0;
    std::filesystem::path remoteConfig;
    uint64_t seed = 1;
  };

  explicit PromoServer(Options options);
  ~PromoServer();
  PromoServer(const PromoServer&) = delete;
  PromoServer& operator=(const PromoServer&) = delete;

  // Binds and serves on a thread of its own; false (and `error`) when it cannot bind or the root
  // holds no promotion.json.
  bool Start(std::string& error);
  // Blocks until Stop, serving on the calling thread.
  bool Run(std::string& error);
  void Stop();

  int Port() const { return port; }
  std::string BaseUrl() const { return "http://127.0.0.1:" + std::to_string(port); }
  // How many requests a path ("/creatives/x.png") has had.
  int Hits(const std::string& path) const;
  void SetDelay(double seconds) { delaySeconds = seconds; }

  // The address of the sample data built beside the server.
  static std::filesystem::path SampleRoot();

 private:
  bool Bind(std::string& error);
  void Routes();
  std::string Document();
  bool Fails();
  void Count(const std::string& path);

  Options options;
  std::unique_ptr<httplib::Server> server;
  std::thread thread;
  int port = 0;
  std::atomic<double> delaySeconds{0};
  mutable std::mutex mutex;
  std::condition_variable stopped;
  bool stopping = false;
  std::map<std::string, int> hits;
  std::map<std::string, std::pair<std::string, int>> seen;  // creative file: (fingerprint, raises)
  std::mt19937_64 random;
};

}  // namespace PromoTools
