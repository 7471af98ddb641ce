#include "sdk/remoteconfig/RemoteConfigCache.h"

#include <cstdint>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>

#include "engine/platform/DataFolder.h"
#include "engine/platform/JsonReader.h"
#include "sdk/core/SdkLog.h"

namespace Sdk {

namespace {
constexpr int kVersion = 1;

// get<int64_t> converts any number, and a float out of range is undefined behaviour.
int64_t Seconds(const nlohmann::json& j, const char* key) {
  const nlohmann::json& value = j.at(key);
  if (!value.is_number_integer() ||
      (value.is_number_unsigned() && value.get<uint64_t>() > static_cast<uint64_t>(INT64_MAX)))
    throw std::runtime_error(std::string("'") + key + "' is not a time in seconds");
  return value.get<int64_t>();
}
}  // namespace

std::filesystem::path RemoteConfigCache::File() {
  return Engine::DataFolder::Get() / "sdk" / "remote_config.json";
}

void RemoteConfigCache::Load() {
  *this = RemoteConfigCache{};
  const auto file = File();
  std::error_code missing;
  if (!std::filesystem::exists(file, missing)) return;  // first run
  try {
    std::string problem;
    const std::optional<nlohmann::json> document = Engine::JsonReader::ReadFile(file, maxFileBytes, problem);
    if (!document) throw std::runtime_error("it " + problem);
    const nlohmann::json& j = *document;
    if (j.at("version") != kVersion) throw std::runtime_error("unknown version");
    RemoteConfigCache loaded;
    loaded.fetchTime = Seconds(j, "fetch_time");
    loaded.fetched = j.at("fetched").get<std::map<std::string, std::string>>();
    loaded.fetchedPending = j.at("fetched_pending").get<bool>();
    loaded.active = j.at("active").get<std::map<std::string, std::string>>();
    loaded.activeFetchTime = Seconds(j, "active_fetch_time");
    loaded.throttledUntil = Seconds(j, "throttled_until");
    *this = std::move(loaded);
  } catch (const std::exception& e) {
    SdkLog::Always(Engine::LogLevel::Warning, "remote config: the cache " + file.string() +
                                                  " cannot be read (" + e.what() + "); it starts empty");
  }
}

void RemoteConfigCache::Save() const {
  const nlohmann::json j = {{"version", kVersion},
                            {"fetch_time", fetchTime},
                            {"fetched", fetched},
                            {"fetched_pending", fetchedPending},
                            {"active", active},
                            {"active_fetch_time", activeFetchTime},
                            {"throttled_until", throttledUntil}};
  const auto file = File();
  auto temporary = file;
  temporary += ".new";
  std::error_code error;
  std::filesystem::create_directories(file.parent_path(), error);
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out << j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    if (!out) error = std::make_error_code(std::errc::io_error);
  }
  if (!error) std::filesystem::rename(temporary, file, error);  // a crash mid-write leaves the old file
  if (error)
    SdkLog::Always(Engine::LogLevel::Warning,
                   "remote config: cannot store the cache in " + file.string() + ": " + error.message());
}

}  // namespace Sdk
