#pragma once

#include <string>
#include <vector>

namespace Engine {

// How a key blends into the next one.
enum class Interpolation {
  Linear,
  Constant,  // holds the key's value until the next key
  Smooth,    // cubic Hermite with flat tangents: eases out of and into each key
};

struct Keyframe {
  float time = 0;
  float value = 0;
  Interpolation interpolation = Interpolation::Linear;  // toward the next key
};

// What a track writes on its target object.
enum class TrackProperty {
  PositionX,
  PositionY,
  PositionZ,
  AnchoredX,  // UI elements: the rect transform's anchored position
  AnchoredY,
  ScaleX,
  ScaleY,
  ScaleZ,
  Scale,  // uniform: x, y and z together
  RotationZ,
  Active,  // on when the value is at least 0.5; always stepped
  ColorR,  // a channel of the first colour component (see ColorTarget)
  ColorG,
  ColorB,
  ColorA,
  Float,  // a named float of a component (see PropertyTarget); the name is in propertyName
};

// One animated property of one object under the animated root. Keys are sorted by time.
class AnimationTrack {
 public:
  std::string path;  // child path relative to the animated object, "a/b"; "" = the object itself
  TrackProperty property = TrackProperty::PositionX;
  std::string propertyName;  // only for TrackProperty::Float
  std::vector<Keyframe> keys;

  // The value at time; before the first key the first value, after the last the last one.
  float Evaluate(float time) const;
  bool IsStepped() const { return property == TrackProperty::Active; }
  void SortKeys();
};

}  // namespace Engine
