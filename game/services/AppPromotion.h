#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/services/PromotionConfig.h"

namespace Tessel {

// The promotion server's document: the studio's games to promote, in "App".
struct AppPromotion {
  static constexpr size_t maxDocumentBytes = 256 * 1024;
  static constexpr size_t maxApps = 200;

  std::string PackageName;
  std::string Name;
  std::string Description;
  std::string Icon;
  std::string Bonus;
  int64_t Platform = 0;
  std::string Url;
  std::vector<PromotionConfig> App;

  // The document, or nothing and `problem` saying why: not JSON, larger than maxDocumentBytes,
  // not an object, a known field of the wrong type, more than maxApps games. Unknown fields are
  // ignored and missing ones stay empty. A game whose package name could not name a cache file
  // is left out with a warning; the rest of the document stands.
  static std::optional<AppPromotion> Parse(std::string_view text, std::string& problem);
};

}  // namespace Tessel
