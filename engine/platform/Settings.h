#pragma once

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace Engine {

// Machine settings of a run (not the player's data): network reachability, installed apps,
// outside-service behaviour, keys and identifiers. Read from settings.json in the data folder
// (or MAKEOVER_SETTINGS), then overridden by command-line flags. A bad file is reported and the
// defaults are used.
class Settings {
 public:
  static constexpr size_t maxFileBytes = 256 * 1024;

  static void Load(const std::filesystem::path& file);
  static void LoadDefault();  // MAKEOVER_SETTINGS, else <data folder>/settings.json when present
  static void Reset();

  static bool GetBool(const std::string& key, bool fallback);
  static double GetNumber(const std::string& key, double fallback);
  // For a number its reader can use only from min to max (a delay, a rate): any other value is
  // reported and answers the fallback.
  static double GetNumber(const std::string& key, double fallback, double min, double max);
  static std::string GetString(const std::string& key, const std::string& fallback);
  static std::vector<std::string> GetList(const std::string& key);

  static void Set(const std::string& key, nlohmann::json value);
  // Every value of the run, as a recording keeps them.
  static nlohmann::json All();

 private:
  static nlohmann::json& Values();
};

}  // namespace Engine
