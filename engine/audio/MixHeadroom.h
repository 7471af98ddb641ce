#pragma once

#include <unordered_map>

#include "engine/audio/AudioOutput.h"

namespace Engine {

// Keeps the voices that sound together below full scale. Each voice counts with its clip's
// loudest sample times its volume; while the sum stays under the ceiling every voice plays as
// asked, above it all of them are turned down by one shared gain, so the mix never clips and
// the balance between music, effects and voices stays as set.
class MixHeadroom {
 public:
  static constexpr float ceiling = 0.9f;  // of full scale, a margin for rounding and resampling

  // peak: the clip's loudest sample, 0..1 of full scale; a paused voice counts with volume 0.
  void Set(VoiceId voice, float peak, float volume);
  void Remove(VoiceId voice);
  void Clear() { levels.clear(); }

  // What every voice's volume is multiplied by: 1, or less while the sum passes the ceiling.
  float Gain() const;
  // The sum of the levels as asked, before the gain.
  float Sum() const;

 private:
  std::unordered_map<VoiceId, float> levels;  // peak times volume
};

}  // namespace Engine
