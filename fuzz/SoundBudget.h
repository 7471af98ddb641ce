#pragma once

#include <string_view>

namespace Fuzz {

// How much sound a description asks the synthesiser to make. The synthesiser allows up to 600 s
// of layers and grain clouds 50 deep, which takes minutes under the sanitizers; inputs past the
// budget are only parsed, so a fuzzing run spends its time finding faults, not rendering.
class SoundBudget {
 public:
  static constexpr double seconds = 30;  // of layer sound, a grain cloud counted by its depth

  // For a sound file's text: one clip, or a list of clips under "clips" with "defaults".
  static bool Allows(std::string_view text);
};

}  // namespace Fuzz
