/*
 * Serves a promotion document, its creative files and an optional remote configuration over HTTP
 * on the loopback address. Start and Run both go through Bind, which creates the server, registers
 * the routes and learns the port before listening begins, because BaseUrl needs that port. Each
 * request first passes a shared handler that counts it, waits and may fail it; what gets through
 * is answered from disk, so edits show without a restart. One mutex guards the counters, the
 * creative fingerprints, the random generator and the stop flag.
 */
#include "tools/promo-server/PromoServer.h"

#include <httplib.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>

namespace PromoTools {

namespace fs = std::filesystem;

namespace {

constexpr const char* kServerMark = "{server}";

// Keeps a missing file (nullopt) apart from an empty one (an empty string), so callers can answer
// 404 for the first only.
std::optional<std::string> ReadFile(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  return std::string{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Keeps a requested name inside the creatives folder: slashes and backslashes are refused, and so
// is a leading dot, which rules out "..".
bool PlainName(const std::string& name) {
  if (name.empty() || name.front() == '.') return false;
  return std::all_of(name.begin(), name.end(), [](char c) {
    // isalnum is undefined for negative values, which a plain char can hold for non-ASCII bytes,
    // hence the cast.
    return std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '_' || c == '-';
  });
}

const char* ContentType(const fs::path& file) {
  const std::string ext = file.extension().string();
  if (ext == ".png") return "image/png";
  if (ext == ".jpg" || ext == ".jpeg") return "image/jpeg";
  if (ext == ".mp4") return "video/mp4";
  if (ext == ".json") return "application/json";
  return "application/octet-stream";
}

// The search resumes after the inserted value, so a value that contains the key cannot loop
// forever. The key must not be empty.
std::string Replace(std::string text, const std::string& key, const std::string& value) {
  for (size_t at = text.find(key); at != std::string::npos; at = text.find(key, at + value.size()))
    text.replace(at, key.size(), value);
  return text;
}

}  // namespace

// The parameter is called o so that options.seed reads the member, which is declared before random
// and therefore already filled.
PromoServer::PromoServer(Options o) : options(std::move(o)), random(options.seed) {
  if (options.root.empty()) options.root = SampleRoot();
  // Handlers read this atomic copy rather than the option, so SetDelay works while requests are
  // being served.
  delaySeconds = options.delaySeconds;
}

PromoServer::~PromoServer() { Stop(); }

fs::path PromoServer::SampleRoot() { return PROMO_SAMPLE_DIR; }

bool PromoServer::Bind(std::string& error) {
  if (!fs::is_regular_file(options.root / "promotion.json")) {
    error = "no promotion.json in " + options.root.string();
    return false;
  }
  server = std::make_unique<httplib::Server>();
  Routes();
  // bind_to_port only reports success, so its result is turned into the port or -1; one test below
  // then covers both ways of binding.
  port = options.port > 0 ? (server->bind_to_port("127.0.0.1", options.port) ? options.port : -1)
                          : server->bind_to_any_port("127.0.0.1");
  if (port <= 0) {
    error = "cannot listen on 127.0.0.1:" + std::to_string(options.port);
    return false;
  }
  return true;
}

bool PromoServer::Start(std::string& error) {
  if (!Bind(error)) return false;
  thread = std::thread([this] { server->listen_after_bind(); });
  // A Stop before the listening loop has started would be lost, and its join would never end.
  while (!server->is_running()) std::this_thread::yield();
  return true;
}

bool PromoServer::Run(std::string& error) {
  if (!Bind(error)) return false;
  return server->listen_after_bind();
}

// Can be called again, as the destructor does after an explicit Stop: a thread already joined is
// no longer joinable. The flag is set under the mutex so that a handler about to wait cannot miss
// the wake-up, and the join comes last because the thread ends only once the server has stopped.
void PromoServer::Stop() {
  {
    std::lock_guard lock(mutex);
    stopping = true;
  }
  stopped.notify_all();
  if (server) server->stop();
  if (thread.joinable()) thread.join();
}

int PromoServer::Hits(const std::string& path) const {
  std::lock_guard lock(mutex);
  auto it = hits.find(path);
  return it == hits.end() ? 0 : it->second;
}

void PromoServer::Count(const std::string& path) {
  std::lock_guard lock(mutex);
  ++hits[path];
}

// A rate of 0 draws no number at all. The draw lies in [0, 1), so a rate of 1 fails every request;
// a seed fixes the sequence of draws, which requests use up in the order they get here.
bool PromoServer::Fails() {
  std::lock_guard lock(mutex);
  return options.failRate > 0 && std::uniform_real_distribution<double>(0, 1)(random) < options.failRate;
}

std::string PromoServer::Document() {
  const auto text = ReadFile(options.root / "promotion.json");
  if (!text) return {};
  // With exceptions switched off, bad JSON gives a discarded value, which the is_object test below
  // turns away.
  nlohmann::json document = nlohmann::json::parse(Replace(*text, kServerMark, BaseUrl()), nullptr, false);
  if (!document.is_object() || !document.contains("App") || !document["App"].is_array())
    return document.dump();
  const std::string prefix = BaseUrl() + "/creatives/";
  std::lock_guard lock(mutex);
  for (auto& game : document["App"]) {
    if (!game.is_object() || !game.contains("Creative") || !game["Creative"].is_string()) continue;
    const std::string creative = game["Creative"];
    if (!creative.starts_with(prefix)) continue;
    const std::string name = creative.substr(prefix.size());
    // Only creatives this server hosts and can read are tracked; the others keep their Version as
    // written.
    const auto bytes = PlainName(name) ? ReadFile(options.root / "creatives" / name) : std::nullopt;
    if (!bytes) continue;
    const std::string fingerprint =
        std::to_string(bytes->size()) + ":" + std::to_string(std::hash<std::string>{}(*bytes));
    // The first sight of a file records its fingerprint with 0 raises. A Version of 3 is thus
    // served as 3, then as 4 once a later request finds the file changed. Games sharing a creative
    // get the same raise, since the first of them has already updated the fingerprint.
    auto [entry, fresh] = seen.try_emplace(name, fingerprint, 0);
    if (!fresh && entry->second.first != fingerprint) {
      entry->second.first = fingerprint;
      ++entry->second.second;
    }
    if (game.contains("Version") && game["Version"].is_number_integer())
      game["Version"] = game["Version"].get<int>() + entry->second.second;
  }
  return document.dump(2);
}

void PromoServer::Routes() {
  // Every answer waits and may fail first, so a slow or flaky server is one switch away.
  server->set_pre_routing_handler([this](const httplib::Request& req, httplib::Response& res) {
    // Counted before the delay and the failure, so Hits includes requests that end in 503 or 404.
    Count(req.path);
    const double delay = delaySeconds;
    if (delay > 0) {
      // Cut short by Stop, so a slow server still stops at once.
      std::unique_lock lock(mutex);
      stopped.wait_for(lock, std::chrono::duration<double>(delay), [this] { return stopping; });
    }
    // Unhandled passes the request on to the routes below; Handled ends it with the 503.
    if (!Fails()) return httplib::Server::HandlerResponse::Unhandled;
    res.status = 503;
    res.set_content("failing on purpose", "text/plain");
    return httplib::Server::HandlerResponse::Handled;
  });
  server->Get("/api/cross_promotion", [this](const httplib::Request&, httplib::Response& res) {
    res.set_content(Document(), "application/json");
  });
  server->Get(R"(/creatives/([^/]+))", [this](const httplib::Request& req, httplib::Response& res) {
    const std::string name = req.matches[1];
    const auto bytes = PlainName(name) ? ReadFile(options.root / "creatives" / name) : std::nullopt;
    if (!bytes) {
      res.status = 404;
      return;
    }
    res.set_content(*bytes, ContentType(name));
  });
  server->Get("/remote-config", [this](const httplib::Request&, httplib::Response& res) {
    const auto bytes = options.remoteConfig.empty() ? std::nullopt : ReadFile(options.remoteConfig);
    if (!bytes) {
      res.status = 404;
      return;
    }
    res.set_content(*bytes, "application/json");
  });
}

}  // namespace PromoTools
