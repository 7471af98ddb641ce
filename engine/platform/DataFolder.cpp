#include "engine/platform/DataFolder.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <system_error>

#include "engine/core/Log.h"

namespace Engine {

namespace {

namespace fs = std::filesystem;

constexpr const char* folderName = "makeover";

fs::path& OverrideFolder() {
  static fs::path folder;
  return folder;
}

fs::path FromEnvironment(const char* name) {
  const char* value = std::getenv(name);
  return value ? fs::path(value) : fs::path();
}

}  // namespace

fs::path DataFolder::Get() {
  fs::path folder = Resolve();
  std::error_code error;
  fs::create_directories(folder, error);
  // Whoever writes there reports the failure for its own file; this says why.
  if (error)
    Log::Always(LogLevel::Error, "Cannot create the data folder " + folder.string() + ": " + error.message());
  return folder;
}

void DataFolder::SetOverride(const fs::path& folder) {
  std::error_code error;
  // Made absolute now, so a later change of working directory does not move the player's data.
  const fs::path absolute = folder.empty() ? folder : fs::absolute(folder, error);
  OverrideFolder() = error ? folder : absolute;
}

fs::path DataFolder::PreferencesFile() { return Get() / "prefs.sqlite"; }
fs::path DataFolder::LogFile() { return Get() / "makeover.log"; }

fs::path DataFolder::Resolve() {
  if (!OverrideFolder().empty()) return OverrideFolder();
  // The base directory rules ignore a relative XDG_DATA_HOME.
  const fs::path dataHome = FromEnvironment("XDG_DATA_HOME");
  if (dataHome.is_absolute()) return dataHome / folderName;
  return HomeFolder() / ".local" / "share" / folderName;
}

fs::path DataFolder::HomeFolder() {
  fs::path home = FromEnvironment("HOME");
  if (!home.empty()) return home;
  if (const passwd* user = getpwuid(getuid()); user && user->pw_dir && *user->pw_dir) return user->pw_dir;
  std::error_code error;
  fs::path temporary = fs::temp_directory_path(error);
  Log::Always(LogLevel::Error, "No home folder is known; the game's data goes to " + temporary.string());
  return temporary;
}

}  // namespace Engine
