#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/render/Sprite.h"

namespace Engine {

// The game's pictures: SVG files under one folder, named by their path without ".svg"
// ("character/face_round"). Colour placeholders written {{name}} are filled from a parameter map,
// so one file serves every character; the sprite's name carries the values, so two characters
// never share a cached raster. A file that cannot be used gives a visible fallback sprite and one
// logged error, never a crash.
class ArtLibrary {
 public:
  using Parameters = std::map<std::string, std::string>;

  explicit ArtLibrary(std::filesystem::path folder = DefaultFolder());

  // $MAKEOVER_ART_DIR if set, else content/art in the source tree this was built from.
  static std::filesystem::path DefaultFolder();
  const std::filesystem::path& Folder() const { return folder; }

  // The same name and parameters give the same sprite object.
  SpritePtr Get(const std::string& name, const Parameters& parameters = {});
  size_t CachedCount() const { return cache.size(); }
  // Forgets every sprite made, so the next Get reads its file again (sprites in use stay as they are).
  void Clear() { cache.clear(); }
  // Reads from another folder from now on; forgets every sprite made.
  void SetFolder(std::filesystem::path newFolder) {
    folder = std::move(newFolder);
    Clear();
  }

  // A sprite from SVG text already in memory, checked like a file's; errors name `name`.
  static SpritePtr FromSvg(const std::string& name, const std::string& svg);
  static SpritePtr Fallback(const std::string& name);
  static bool IsFallback(const Sprite& sprite);

  // The document's size from the root element's width/height (px or absolute units), else its
  // viewBox; nothing if it has neither.
  static std::optional<Vector2> NativeSize(std::string_view svg);
  // Replaces {{key}} by its value; names without a value are listed in `missing` and filled
  // with magenta so the mistake shows on screen.
  static std::string Substitute(std::string_view svg, const Parameters& parameters,
                                std::vector<std::string>* missing = nullptr);
  // "character/face_round#skin=f2c9a0,hair=3b2a20": the cache key and the sprite name.
  static std::string Key(const std::string& name, const Parameters& parameters);

 private:
  SpritePtr Load(const std::string& name, const Parameters& parameters, const std::string& key) const;

  std::filesystem::path folder;
  std::unordered_map<std::string, SpritePtr> cache;
};

}  // namespace Engine
