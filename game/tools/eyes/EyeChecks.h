#pragma once

#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace Tessel {

class ActionEyeDrop;

// The red eyes of the eye-drop step. The dropper tip chooses one eye at a time; the dropper then
// flies to that eye's drop position and squeezes, and the eye's redness fades when the drop
// lands. The step is done once every eye's drop has landed.
class EyeChecks : public Engine::Component {
 public:
  static constexpr float kFlySeconds = 1;
  static constexpr float kFadeSeconds = 0.5f;

  // Set by designers, one entry per eye in each list.
  std::vector<Engine::Ref<Engine::Transform>> pointsCheck;  // the tip must come this near
  std::vector<Engine::Ref<Engine::Transform>> posMove;      // where the dropper drops from
  std::vector<Engine::Ref<Engine::GameObject>> eyesRed;     // red overlays that fade
  float distanceCheck = 0.5f;                               // world units, inclusive
  Engine::Ref<Tessel::ActionEyeDrop> actionEyeDrop;

  // State.
  std::vector<bool> isCheckDone;  // per eye, already chosen
  int intCheck = 0;               // eyes chosen so far
  int numCheckNow = 0;            // the eye being treated
  bool isDropFirst = false;       // flips at every drop; the animator plays one drop per change
  bool isFullDone = false;        // every drop has landed

  // Chooses the first eye in list order not yet chosen within reach of posTouch; at most one.
  void CheckObject(Engine::Vector2 posTouch);
  // Takes the dropper off the finger and flies it to the current eye's drop position.
  void MoveZip();
  // The current eye's drop landed: its redness fades.
  void CheckDone();
  // Every eye clean at once, for a resumed level.
  void EndAction();

  bool Invoke(std::string_view operation) override;

 protected:
  void Awake() override;

 private:
  void MatchFlagsToPoints();
  void Drop();
};

}  // namespace Tessel
