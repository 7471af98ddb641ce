#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/anim/AnimationEvent.h"
#include "engine/anim/AnimationTrack.h"
#include "engine/core/Math.h"

namespace Engine {

// A keyframed animation: tracks that write properties of the animated object and its children,
// and events at times. Content builds clips in code and shares them (AnimationClipPtr) between
// every object that plays them; a clip must not change while it plays.
class AnimationClip {
 public:
  struct ColorKey {
    float time = 0;
    Color color;
  };

  AnimationClip() = default;
  AnimationClip(std::string name, float length, bool loop = false);

  std::string name;
  float length = 0;  // seconds; grows to cover keys and events added through the helpers
  bool loop = false;
  std::vector<AnimationTrack> tracks;
  std::vector<AnimationEvent> events;  // sorted by time

  AnimationTrack& AddTrack(std::string path, TrackProperty property, std::vector<Keyframe> keys);
  AnimationTrack& AddFloatTrack(std::string path, std::string propertyName, std::vector<Keyframe> keys);
  // A tint: four channel tracks on the first colour component of the object at path.
  void AddColorTracks(std::string path, const std::vector<ColorKey>& keys,
                      Interpolation interpolation = Interpolation::Linear);
  // Keeps events in time order; events at the same time keep the order they were added in.
  AnimationEvent& AddEvent(float time, std::string operation);
  AnimationEvent& AddEvent(AnimationEvent event);

 private:
  void Cover(float time);
};

using AnimationClipPtr = std::shared_ptr<const AnimationClip>;

}  // namespace Engine
