#include "engine/audio/MixHeadroom.h"

#include <algorithm>

namespace Engine {

void MixHeadroom::Set(VoiceId voice, float peak, float volume) {
  levels[voice] = std::clamp(peak, 0.0f, 1.0f) * std::clamp(volume, 0.0f, 1.0f);
}

void MixHeadroom::Remove(VoiceId voice) { levels.erase(voice); }

float MixHeadroom::Sum() const {
  float sum = 0;
  for (const auto& [voice, level] : levels) sum += level;
  return sum;
}

float MixHeadroom::Gain() const {
  const float sum = Sum();
  return sum > ceiling ? ceiling / sum : 1.0f;
}

}  // namespace Engine
