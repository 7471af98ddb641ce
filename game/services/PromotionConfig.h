#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace Tessel {

enum class CreativeType { Image = 0, Gif = 1, Video = 2 };

const char* ToString(CreativeType type);

// One promoted game of the promotion document.
struct PromotionConfig {
  int Version = 0;  // of the creative; a change forces a new download
  int Id = 0;       // part of the cached picture's file name
  std::string PackageName;
  std::string Name;
  std::string Description;
  std::string Icon;
  std::string Bonus;
  int64_t Platform = 0;
  std::string Url;
  std::string Creative;
  CreativeType Type = CreativeType::Image;

  // A package identifier that can name files in the creative cache: letters, digits, '.', '_' and
  // '-', not starting with '.' or '-', no "..", at most maxPackageName characters. Anything else
  // ("../x", "/etc", "a/b", a NUL) could leave the cache folder.
  static constexpr size_t maxPackageName = 200;
  static bool IsSafePackageName(std::string_view name);
  // Only http and https creatives and links are followed.
  static bool IsWebAddress(std::string_view url);
};

}  // namespace Tessel
