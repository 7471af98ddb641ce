#include "content/Assets.h"

#include <map>
#include <memory>

namespace Content {

Engine::ArtLibrary& Assets::Art() {
  static Engine::ArtLibrary library;
  return library;
}

const Engine::AudioClipLibrary& Assets::Sounds() {
  return Engine::AudioClipLibrary::Shared(Art().Folder().parent_path() / "sounds");
}

Engine::SpritePtr Assets::Sprite(const std::string& name, float pixelsPerUnit,
                                 const Engine::ArtLibrary::Parameters& parameters) {
  Engine::SpritePtr base = Art().Get(name, parameters);
  if (pixelsPerUnit == base->pixelsPerUnit) return base;
  // Same picture (same name, so the same rasters), drawn at another world size.
  static std::map<std::pair<const Engine::Sprite*, float>, Engine::SpritePtr> scaled;
  auto& slot = scaled[{base.get(), pixelsPerUnit}];
  if (!slot) {
    auto copy = std::make_shared<Engine::Sprite>(*base);
    copy->pixelsPerUnit = pixelsPerUnit;
    slot = copy;
  }
  return slot;
}

const Engine::AudioClip* Assets::Clip(const std::string& name) { return Sounds().Find(name); }

}  // namespace Content
