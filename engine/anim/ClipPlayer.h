#pragma once

#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/OnceFilter.h"
#include "engine/core/Ref.h"

namespace Engine {

class Component;
class GameObject;
class Transform;
class RectTransform;
class ColorTarget;
class PropertyTarget;

// Plays one clip on the object of an owning component: keeps the playback time, writes the
// tracks and delivers the events crossed. Track targets are found once, on the first advance
// after Start, so a frame does no lookups and no allocation.
class ClipPlayer {
 public:
  // Starts at startNormalized clip lengths. A clip of null plays an empty motion of one second
  // (so exit times still work).
  void Start(AnimationClipPtr clip, bool loop, float startNormalized = 0);
  void Stop();

  // Moves playback on by delta seconds: writes the pose, then delivers the events crossed, in
  // time order, to the owner's object. The first advance after Start also delivers events at
  // the start time itself. Stops early and returns false when game code run by a track or an
  // event disabled or destroyed the owner, or restarted or stopped this player.
  bool Advance(Component& owner, float delta);

  bool IsPlaying() const { return playing; }
  bool IsStarting() const { return entering; }  // started and not advanced since
  const AnimationClip* clip() const { return clipPtr.get(); }
  bool loop() const { return looping; }
  float length() const { return clipLength; }
  double time() const { return now; }  // seconds since the clip's start, not wrapped
  // Playback time in clip lengths, not wrapped (1.5 = halfway through the second loop).
  float normalizedTime() const { return Normalize(now); }
  float previousNormalizedTime() const { return Normalize(before); }

 private:
  struct BoundTrack {
    const AnimationTrack* track = nullptr;
    Ref<Component> component;  // the target's transform, or its colour or property component
    Transform* transform = nullptr;
    RectTransform* rect = nullptr;
    Color* colorField = nullptr;   // sprites and UI graphics
    ColorTarget* color = nullptr;  // anything else with a colour
    PropertyTarget* properties = nullptr;
    int propertyId = -1;
  };

  float Normalize(double seconds) const {
    return clipLength > 0 ? static_cast<float>(seconds / clipLength) : 0;
  }
  float SampleTime() const;
  void Bind(GameObject& root);
  bool BindTrack(GameObject& root, const AnimationTrack& track, BoundTrack& bound);
  static bool BindColor(GameObject& target, BoundTrack& bound);
  void Warn(GameObject& root, const AnimationTrack& track, const char* problem);
  // Writes one track; true if that may have run game code (an object was switched on or off).
  bool Write(const BoundTrack& bound, float sampleTime) const;
  bool WritePose(Component& owner, const std::shared_ptr<LifeToken>& token);
  bool DeliverEvents(Component& owner, const std::shared_ptr<LifeToken>& token, bool includeStart);
  bool Deliver(Component& owner, const std::shared_ptr<LifeToken>& token, const AnimationEvent& event);
  bool StillRunning(const Component& owner, const std::shared_ptr<LifeToken>& token, unsigned run) const;

  AnimationClipPtr clipPtr;
  bool playing = false;
  bool looping = false;
  bool bound = false;
  bool entering = false;
  float clipLength = 0;
  double now = 0;
  double before = 0;
  unsigned generation = 0;  // changes on every Start and Stop
  std::vector<BoundTrack> tracks;
  OnceFilter warnings;
};

}  // namespace Engine
