#pragma once

#include <string>

#include "engine/audio/AudioClipLibrary.h"
#include "engine/render/ArtLibrary.h"

namespace Content {

// The build's art and sounds, loaded once per process and shared by every scene.
class Assets {
 public:
  static Engine::ArtLibrary& Art();
  static const Engine::AudioClipLibrary& Sounds();
  // A sprite at a given world size per pixel (the art is authored at 100 px per unit).
  static Engine::SpritePtr Sprite(const std::string& name, float pixelsPerUnit = 100,
                                  const Engine::ArtLibrary::Parameters& parameters = {});
  static const Engine::AudioClip* Clip(const std::string& name);
};

}  // namespace Content
