#pragma once

#include <functional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace Engine {
class Component;
class SpriteRenderer;
}  // namespace Engine

namespace Tessel {

class ActionBase;

// What the cream, the syringe, the cannula and the tweezers share: spots on the body taken one at
// a time when the working point comes near, a tool that leaves the finger to fly to its spot and
// push, and a blemish that fades away afterwards.
class TreatmentSpots {
 public:
  static constexpr float kFlySeconds = 1;
  static constexpr float kFadeSeconds = 1;
  static constexpr long kArrivalVibrationMs = 40;
  static constexpr const char* kPush = "isPush";

  using Points = std::vector<Engine::Ref<Engine::Transform>>;

  // Keeps one flag per point; designers may fill the points after the flags were made.
  static void MatchFlags(const Points& points, std::vector<bool>& isCheckDone);
  // Marks and returns the first spot in list order not yet done whose point is within
  // `distance` of posTouch (x, y; inclusive), or -1. One spot per call.
  static int TakeFirstInReach(const Points& points, std::vector<bool>& isCheckDone, Engine::Vector2 posTouch,
                              float distance);
  // World places of the spots not done yet, in list order.
  static std::vector<Engine::Vector3> Pending(const Points& points, const std::vector<bool>& isCheckDone);
  // Takes the tool off the finger and flies it to `to` (where it stands, without one); on
  // arrival a short buzz and the animator's "isPush". The flight ends with `owner`.
  static void FlyToPush(ActionBase& tool, const Engine::Transform* to, Engine::Component& owner);
  // Fades the sprite out and hides it, then runs onDone (also without a sprite).
  static void FadeOut(Engine::SpriteRenderer* sprite, Engine::Component& owner,
                      std::function<void()> onDone = {});
};

}  // namespace Tessel
