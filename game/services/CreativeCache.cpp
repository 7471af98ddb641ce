#include "game/services/CreativeCache.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/JsonReader.h"
#include "engine/prefs/PreferenceStore.h"

namespace Tessel {

namespace {

Engine::PreferenceStore* Preferences() {
  return Engine::World::HasCurrent() ? Engine::World::Current().preferences : nullptr;
}

std::filesystem::path Folder(const char* kind) { return Engine::DataFolder::Get() / "AppPromotion" / kind; }

}  // namespace

std::filesystem::path CreativeCache::Inside(const std::filesystem::path& folder, const std::string& name) {
  // The name must be one plain file name: no separator, no "..", nothing absolute. It may be
  // longer than a package name, since the game's id is added to it.
  const bool plain = !name.empty() && name.size() <= 255 && name.front() != '.' &&
                     name.find("..") == std::string::npos &&
                     std::all_of(name.begin(), name.end(), [](char c) {
                       return std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '_' || c == '-';
                     });
  if (!plain) return {};
  return folder / name;
}

std::filesystem::path CreativeCache::ImageFile(const PromotionConfig& config) {
  if (!PromotionConfig::IsSafePackageName(config.PackageName)) return {};
  return Inside(Folder("Image"), config.PackageName + std::to_string(config.Id));
}

std::filesystem::path CreativeCache::VideoFile(const PromotionConfig& config) {
  if (!PromotionConfig::IsSafePackageName(config.PackageName)) return {};
  return Inside(Folder("Video"), config.PackageName + ".mp4");
}

std::string CreativeCache::VersionKey(const std::string& packageName) {
  return versionKeyPrefix + packageName;
}

bool CreativeCache::IsCurrent(const PromotionConfig& config, const std::filesystem::path& file) {
  std::error_code code;
  if (file.empty() || !std::filesystem::is_regular_file(file, code)) return false;
  const Engine::PreferenceStore* store = Preferences();
  return store && store->GetInt(VersionKey(config.PackageName), 0) == config.Version;
}

bool CreativeCache::Store(const PromotionConfig& config, const std::filesystem::path& file,
                          const std::string& bytes) {
  if (file.empty()) return false;
  std::error_code code;
  const std::filesystem::path folder = file.parent_path();
  if (std::filesystem::is_directory(folder, code))
    std::filesystem::remove(file, code);
  else
    std::filesystem::create_directories(folder, code);
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  out.close();
  if (!out) {
    Engine::Log::Info("promotion: " + file.string() + " could not be written");
    std::filesystem::remove(file, code);
    return false;
  }
  if (Engine::PreferenceStore* store = Preferences())
    store->SetInt(VersionKey(config.PackageName), config.Version);
  return true;
}

std::optional<std::string> CreativeCache::Read(const std::filesystem::path& file, size_t maxBytes,
                                               std::string& error) {
  return Engine::JsonReader::ReadText(file, maxBytes, error);
}

}  // namespace Tessel
