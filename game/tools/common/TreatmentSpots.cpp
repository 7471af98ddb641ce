/*
 * Supplies the shared steps for treating spots one by one: choose a spot, fly the tool there and
 * push, then fade a sprite. The class holds no state; the caller owns the flags and passes the
 * same vector each time. Tweens are linked to the owner, and their callbacks recheck the objects
 * they use.
 */
#include "game/tools/common/TreatmentSpots.h"

#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tweens.h"
#include "game/audio/Vibration.h"
#include "game/level/ActionBase.h"
#include "game/tools/common/ToolAnimator.h"

namespace Tessel {

void TreatmentSpots::MatchFlags(const Points& points, std::vector<bool>& isCheckDone) {
  if (isCheckDone.size() != points.size()) isCheckDone.resize(points.size(), false);
}

int TreatmentSpots::TakeFirstInReach(const Points& points, std::vector<bool>& isCheckDone,
                                     Engine::Vector2 posTouch, float distance) {
  MatchFlags(points, isCheckDone);
  for (size_t i = 0; i < points.size(); ++i) {
    const Engine::Transform* point = points[i].Get();
    if (isCheckDone[i] || !point || Engine::Vector2::Distance(point->position(), posTouch) > distance)
      continue;
    // Flagged when chosen, not when treated, so a later call cannot return the same spot. With
    // spots 0 and 1 both in reach, the first call returns 0 and the second 1.
    isCheckDone[i] = true;
    return static_cast<int>(i);
  }
  return -1;
}

std::vector<Engine::Vector3> TreatmentSpots::Pending(const Points& points,
                                                     const std::vector<bool>& isCheckDone) {
  std::vector<Engine::Vector3> pending;
  for (size_t i = 0; i < points.size(); ++i) {
    const bool done = i < isCheckDone.size() && isCheckDone[i];
    if (const Engine::Transform* point = points[i].Get(); point && !done)
      pending.push_back(point->position());
  }
  return pending;
}

void TreatmentSpots::FlyToPush(ActionBase& tool, const Engine::Transform* to, Engine::Component& owner) {
  // Must come before the flight, or the finger and the tween would both move the tool.
  tool.StopTouchMove();
  auto push = [step = Engine::Ref<ActionBase>(&tool)] {
    if (!step) return;
    Vibration::Vibrate(kArrivalVibrationMs);
    ToolAnimator::SetBool(*step, kPush, true);
  };
  Engine::Transform* moved = tool.ObjectUpdate.Get();
  // Without a flight the push happens at once, before this method returns.
  if (!moved || !to) {
    push();
    return;
  }
  Engine::Tweens::Move(*moved, to->position(), kFlySeconds).SetLink(owner).OnComplete(std::move(push));
}

void TreatmentSpots::FadeOut(Engine::SpriteRenderer* sprite, Engine::Component& owner,
                             std::function<void()> onDone) {
  if (!sprite) {
    if (onDone) onDone();
    return;
  }
  Engine::Tweens::Fade(*sprite, 0, kFadeSeconds)
      .SetLink(owner)
      .OnComplete([sprite = Engine::Ref<Engine::SpriteRenderer>(sprite), onDone = std::move(onDone)] {
        // Hidden first, so onDone finds the object already inactive; onDone still runs if the
        // sprite has gone meanwhile.
        if (sprite) sprite->gameObject().SetActive(false);
        if (onDone) onDone();
      });
}

}  // namespace Tessel
