#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace Tessel {

// The character's living pupils: they wander about their rest position and now and then look
// toward the tool in use, never leaving a small box around where they rest so they stay inside
// the eye whites. The level controller updates them every frame, before the step.
class EyeAnim : public Engine::Component {
 public:
  // How far the pupils may leave their rest position, in world units.
  static constexpr float kSideReach = 0.1f;
  static constexpr float kDownReach = 0.05f;
  static constexpr float kUpReach = 0.1f;
  static constexpr float kGlanceMinSeconds = 0.5f;
  static constexpr float kGlanceMaxSeconds = 3;
  static constexpr int kGlanceModes = 3;  // 0 follows the tool, 1 and 2 wander
  static constexpr float kWanderRate = 1;
  static constexpr float kFollowRate = 2;

  // What the eyes look at: the working point of the current tool, set as each tool comes in.
  Engine::Ref<Engine::Transform> toolFollow;

  // State.
  Engine::Vector2 v2Begin;   // rest position, taken at start
  Engine::Vector2 v2Follow;  // target of the current wandering glance
  float timeRdType = 0;      // seconds left in the current glance
  int typeRandom = 0;        // current glance mode

  void UpdateInGame();

  // `target` kept inside the reach box around v2Begin.
  Engine::Vector2 ClampToReach(Engine::Vector2 target) const;

 protected:
  void Start() override;

 private:
  void TakeRest();
  void StartGlance();
  void MoveToward(Engine::Vector2 target, float share);
  bool hasRest = false;
};

}  // namespace Tessel
