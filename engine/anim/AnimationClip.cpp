#include "engine/anim/AnimationClip.h"

#include <algorithm>

namespace Engine {

AnimationClip::AnimationClip(std::string clipName, float clipLength, bool looping)
    : name(std::move(clipName)), length(std::max(clipLength, 0.0f)), loop(looping) {}

void AnimationClip::Cover(float time) { length = std::max(length, time); }

AnimationTrack& AnimationClip::AddTrack(std::string path, TrackProperty property,
                                        std::vector<Keyframe> keys) {
  AnimationTrack& track = tracks.emplace_back();
  track.path = std::move(path);
  track.property = property;
  track.keys = std::move(keys);
  track.SortKeys();
  if (!track.keys.empty()) Cover(track.keys.back().time);
  return track;
}

AnimationTrack& AnimationClip::AddFloatTrack(std::string path, std::string propertyName,
                                             std::vector<Keyframe> keys) {
  AnimationTrack& track = AddTrack(std::move(path), TrackProperty::Float, std::move(keys));
  track.propertyName = std::move(propertyName);
  return track;
}

void AnimationClip::AddColorTracks(std::string path, const std::vector<ColorKey>& keys,
                                   Interpolation interpolation) {
  struct Channel {
    TrackProperty property;
    float Color::*field;
  };
  static constexpr Channel channels[] = {{TrackProperty::ColorR, &Color::r},
                                         {TrackProperty::ColorG, &Color::g},
                                         {TrackProperty::ColorB, &Color::b},
                                         {TrackProperty::ColorA, &Color::a}};
  for (const Channel& channel : channels) {
    std::vector<Keyframe> channelKeys;
    channelKeys.reserve(keys.size());
    for (const ColorKey& key : keys)
      channelKeys.push_back({key.time, key.color.*channel.field, interpolation});
    AddTrack(path, channel.property, std::move(channelKeys));
  }
}

AnimationEvent& AnimationClip::AddEvent(float time, std::string operation) {
  AnimationEvent event;
  event.time = time;
  event.operation = std::move(operation);
  return AddEvent(std::move(event));
}

AnimationEvent& AnimationClip::AddEvent(AnimationEvent event) {
  event.time = std::max(event.time, 0.0f);
  Cover(event.time);
  auto at = std::upper_bound(events.begin(), events.end(), event.time,
                             [](float t, const AnimationEvent& e) { return t < e.time; });
  return *events.insert(at, std::move(event));
}

}  // namespace Engine
