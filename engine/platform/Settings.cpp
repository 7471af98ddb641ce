#include "engine/platform/Settings.h"

#include <cstdlib>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/JsonReader.h"

namespace Engine {

nlohmann::json& Settings::Values() {
  static nlohmann::json values = nlohmann::json::object();
  return values;
}

nlohmann::json Settings::All() { return Values(); }

void Settings::Reset() { Values() = nlohmann::json::object(); }

void Settings::Load(const std::filesystem::path& file) {
  std::string error;
  const std::optional<nlohmann::json> parsed = JsonReader::ReadFile(file, maxFileBytes, error);
  if (!parsed || !parsed->is_object()) {
    Log::Always(LogLevel::Warning, "settings: " + file.string() + " " +
                                       (parsed ? "is not a JSON object" : error) + "; using defaults");
    return;
  }
  for (auto& [key, value] : parsed->items()) Values()[key] = value;
}

void Settings::LoadDefault() {
  if (const char* env = std::getenv("MAKEOVER_SETTINGS"); env && *env) {
    Load(env);
    return;
  }
  std::error_code ec;
  const auto file = DataFolder::Get() / "settings.json";
  if (std::filesystem::exists(file, ec)) Load(file);
}

bool Settings::GetBool(const std::string& key, bool fallback) {
  auto it = Values().find(key);
  return it != Values().end() && it->is_boolean() ? it->get<bool>() : fallback;
}

double Settings::GetNumber(const std::string& key, double fallback) {
  auto it = Values().find(key);
  return it != Values().end() && it->is_number() ? it->get<double>() : fallback;
}

double Settings::GetNumber(const std::string& key, double fallback, double min, double max) {
  const double number = GetNumber(key, fallback);
  if (number >= min && number <= max) return number;  // the test fails for NaN too
  std::ostringstream line;
  line << "settings: '" << key << "' is " << number << ", outside " << min << " to " << max << "; "
       << fallback << " is used";
  Log::Always(LogLevel::Warning, line.str());
  return fallback;
}

std::string Settings::GetString(const std::string& key, const std::string& fallback) {
  auto it = Values().find(key);
  return it != Values().end() && it->is_string() ? it->get<std::string>() : fallback;
}

std::vector<std::string> Settings::GetList(const std::string& key) {
  std::vector<std::string> out;
  auto it = Values().find(key);
  if (it == Values().end() || !it->is_array()) return out;
  for (auto& v : *it)
    if (v.is_string()) out.push_back(v.get<std::string>());
  return out;
}

void Settings::Set(const std::string& key, nlohmann::json value) { Values()[key] = std::move(value); }

}  // namespace Engine
