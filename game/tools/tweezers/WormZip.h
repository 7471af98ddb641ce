#pragma once

#include <string_view>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace Tessel {

class ActionMoveZip;

// The worms (or splinters) of a tweezers step. The tweezers' tips choose one worm at a time; the
// tweezers then fly to its grab position and its pull-out animation starts, which shows its own
// tweezers from then on.
class WormZip : public Engine::Component {
 public:
  static constexpr float kFlySeconds = 1;
  static constexpr float kHideDelay = 0.01f;  // the worm's animation has its tweezers in view by then
  static constexpr const char* kStartParameter = "isStart";

  // Set by designers, one entry per worm in each list.
  std::vector<Engine::Ref<Engine::Animator>> wormsSpine;    // "isStart" starts the pull-out
  std::vector<Engine::Ref<Engine::Transform>> pointsCheck;  // the tips must come this near
  std::vector<Engine::Ref<Engine::Transform>> posMove;      // where the tweezers fly to grab it
  float distanceCheck = 0.5f;                               // world units, inclusive
  Engine::Ref<Tessel::ActionMoveZip> ActionMoveZip;
  bool isHideEnd = true;  // each worm goes when its animation ends

  // State.
  std::vector<bool> isCheckDone;  // per worm, taken
  int intCheck = 0;               // worms taken

  // Takes the first worm in list order not yet taken within reach of posTouch; at most one.
  void CheckObject(Engine::Vector2 posTouch);
  // Takes the tweezers off the finger and flies them to worm numMove, whose pull-out then starts.
  void MoveZip(int numMove);
  // Every worm has been taken.
  bool CheckDone() const;
  // Hides every worm at once, for a resumed level.
  void EndAction();
  // Where the next worm to take waits (none once all are taken).
  std::vector<Engine::Vector3> NextWorm() const;

  bool Invoke(std::string_view operation) override;

 protected:
  void Awake() override;

 private:
  void StartPull(int numMove);
};

}  // namespace Tessel
