#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "game/services/PromotionConfig.h"

namespace Tessel {

// Where downloaded creatives are kept, under the data folder: pictures in AppPromotion/Image
// named package + Id, videos in AppPromotion/Video named package + ".mp4", with the version on
// disk stored per package in the preference store.
class CreativeCache {
 public:
  static constexpr const char* versionKeyPrefix = "VeltoPromoVersion_";
  static constexpr size_t maxImageBytes = size_t{4} << 20;

  // The file for a game's creative; empty for a name that would not stay inside its folder.
  static std::filesystem::path ImageFile(const PromotionConfig& config);
  static std::filesystem::path VideoFile(const PromotionConfig& config);
  static std::string VersionKey(const std::string& packageName);

  // The file exists and holds the game's current Version.
  static bool IsCurrent(const PromotionConfig& config, const std::filesystem::path& file);
  // Replaces the file with `bytes` and records the version; false (and a log line) when it cannot.
  static bool Store(const PromotionConfig& config, const std::filesystem::path& file,
                    const std::string& bytes);
  // The file's bytes, if it can be read and is at most maxBytes long.
  static std::optional<std::string> Read(const std::filesystem::path& file, size_t maxBytes,
                                         std::string& error);

 private:
  static std::filesystem::path Inside(const std::filesystem::path& folder, const std::string& name);
};

}  // namespace Tessel
