/*
 * Moves the pupils by small steps toward a target that changes with each glance. A countdown picks
 * a new mode and a random point in the reach box; the mode decides whether that point or the
 * clamped tool position is the target. The box is centred on the rest position, so that is taken
 * before anything moves.
 */
#include "game/tools/eyes/EyeAnim.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/time/Time.h"

namespace Tessel {

void EyeAnim::Start() { TakeRest(); }

// Once only: an update that comes before Start must not let a later Start take a moved position.
void EyeAnim::TakeRest() {
  if (hasRest) return;
  hasRest = true;
  v2Begin = transform().position();
}

void EyeAnim::UpdateInGame() {
  TakeRest();
  const float dt = Engine::Time::deltaTime();
  timeRdType -= dt;
  // The countdown starts at 0, so the first update already picks a glance.
  if (timeRdType <= 0) StartGlance();
  if (typeRandom != 0) {
    // The share is of the distance still left, so the motion eases out; the clamp keeps a very
    // long frame from overshooting the target.
    MoveToward(v2Follow, Engine::Mathf::Clamp01(dt * kWanderRate));
  } else if (const Engine::Transform* tool = toolFollow.Get()) {
    MoveToward(ClampToReach(tool->position()), Engine::Mathf::Clamp01(dt * kFollowRate));
  }
}

Engine::Vector2 EyeAnim::ClampToReach(Engine::Vector2 target) const {
  // With rest at (1, 2) and the tool at (5, 0), the result is (1.1, 1.95).
  return {std::clamp(target.x, v2Begin.x - kSideReach, v2Begin.x + kSideReach),
          std::clamp(target.y, v2Begin.y - kDownReach, v2Begin.y + kUpReach)};
}

void EyeAnim::StartGlance() {
  timeRdType = Engine::Random::Range(kGlanceMinSeconds, kGlanceMaxSeconds);
  typeRandom = Engine::Random::Range(0, kGlanceModes);
  const float x = Engine::Random::Range(-kSideReach, kSideReach);
  const float y = Engine::Random::Range(-kDownReach, kUpReach);
  v2Follow = v2Begin + Engine::Vector2{x, y};
}

void EyeAnim::MoveToward(Engine::Vector2 target, float share) {
  const Engine::Vector3 at = transform().position();
  transform().SetPosition({at.x + (target.x - at.x) * share, at.y + (target.y - at.y) * share, 0});
}

}  // namespace Tessel
