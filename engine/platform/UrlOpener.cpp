#include "engine/platform/UrlOpener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cstring>
#include <optional>
#include <thread>

#include "engine/core/Log.h"
#include "engine/net/Url.h"

extern char** environ;

namespace Engine {

namespace {
bool headlessUrls = true;
std::vector<std::string>& OpenedUrls() {
  static std::vector<std::string> list;
  return list;
}
bool StartsWith(std::string_view s, std::string_view prefix) { return s.substr(0, prefix.size()) == prefix; }
}  // namespace

bool UrlOpener::IsAllowed(std::string_view url) {
  if (url.size() > 4096) return false;
  // An absolute URL with a host starts with its scheme, so the opener can never take it for an
  // option ("http://--help" has no host) or a local file ("https:///etc/passwd").
  const std::optional<Url> parsed = Url::Parse(url);
  if (!parsed || url.front() == '-') return false;
  for (std::string_view scheme : {"https", "http", "market", "itms-apps"})
    if (parsed->scheme == scheme && StartsWith(url, scheme)) return true;
  return false;
}

bool UrlOpener::Open(const std::string& url) {
  if (!IsAllowed(url)) {
    Log::Warning("open url refused (only http, https and store links): " + url.substr(0, 200));
    return false;
  }
  OpenedUrls().push_back(url);
  Log::Info("open url: " + url);
  if (headlessUrls) return true;
  // argv, not a shell: the link cannot become a command.
  std::vector<char*> argv{const_cast<char*>("xdg-open"), const_cast<char*>(url.c_str()), nullptr};
  pid_t pid = 0;
  const int rc = posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv.data(), environ);
  if (rc != 0) {
    Log::Warning(std::string("open url: cannot start xdg-open: ") + std::strerror(rc));
    return false;
  }
  // Reap it in the background so no zombie is left; xdg-open returns quickly.
  std::thread([pid] { waitpid(pid, nullptr, 0); }).detach();
  return true;
}

void UrlOpener::SetHeadless(bool headless) { headlessUrls = headless; }
const std::vector<std::string>& UrlOpener::Opened() { return OpenedUrls(); }

}  // namespace Engine
