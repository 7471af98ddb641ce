#include "game/services/PromotionConfig.h"

#include <algorithm>
#include <cctype>
#include <optional>

#include "engine/net/Url.h"

namespace Tessel {

const char* ToString(CreativeType type) {
  switch (type) {
    case CreativeType::Image:
      return "Image";
    case CreativeType::Gif:
      return "Gif";
    case CreativeType::Video:
      return "Video";
  }
  return "Image";
}

bool PromotionConfig::IsSafePackageName(std::string_view name) {
  // No dot at either end: the cache names add to it, and "name." + ".mp4" would hold "..".
  if (name.empty() || name.size() > maxPackageName || name.front() == '.' || name.front() == '-' ||
      name.back() == '.')
    return false;
  if (name.find("..") != std::string_view::npos) return false;
  return std::all_of(name.begin(), name.end(), [](char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '_' || c == '-';
  });
}

bool PromotionConfig::IsWebAddress(std::string_view url) {
  const std::optional<Engine::Url> parsed = Engine::Url::Parse(url);
  return parsed && (parsed->scheme == "http" || parsed->scheme == "https");
}

}  // namespace Tessel
