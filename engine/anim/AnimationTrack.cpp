#include "engine/anim/AnimationTrack.h"

#include <algorithm>

namespace Engine {

namespace {
float Blend(const Keyframe& from, const Keyframe& to, float time) {
  const float span = to.time - from.time;
  if (span <= 0) return to.value;
  const float s = std::clamp((time - from.time) / span, 0.0f, 1.0f);
  switch (from.interpolation) {
    case Interpolation::Constant:
      return from.value;
    case Interpolation::Smooth:
      return from.value + (to.value - from.value) * (s * s * (3 - 2 * s));
    case Interpolation::Linear:
      break;
  }
  return from.value + (to.value - from.value) * s;
}
}  // namespace

float AnimationTrack::Evaluate(float time) const {
  if (keys.empty()) return 0;
  if (time <= keys.front().time) return keys.front().value;
  if (time >= keys.back().time) return keys.back().value;
  auto next =
      std::upper_bound(keys.begin(), keys.end(), time, [](float t, const Keyframe& k) { return t < k.time; });
  const Keyframe& from = *(next - 1);
  if (IsStepped()) return from.value;
  return Blend(from, *next, time);
}

void AnimationTrack::SortKeys() {
  std::stable_sort(keys.begin(), keys.end(),
                   [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

}  // namespace Engine
