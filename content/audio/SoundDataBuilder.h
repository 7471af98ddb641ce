#pragma once

#include <string>
#include <vector>

namespace Engine {
class AudioClipLibrary;
}

namespace Tessel {
class SoundData;
}

namespace Content {

// Fills SoundData from the clip library: every field takes the clip (or list) of its own name.
class SoundDataBuilder {
 public:
  // Returns the names the library has no clip or list for; those fields are left empty and
  // reported in one warning.
  static std::vector<std::string> Fill(Tessel::SoundData& data, const Engine::AudioClipLibrary& library);
  // The same from the build's sounds.
  static std::vector<std::string> Fill(Tessel::SoundData& data);
};

}  // namespace Content
