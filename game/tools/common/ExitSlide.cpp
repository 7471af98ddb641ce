/*
 * Moves a tool, or another object given in its place, to a fixed x and then runs the completion,
 * which defaults to the tool's NextLevel().
 */
#include "game/tools/common/ExitSlide.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tweens.h"
#include "game/level/ActionBase.h"

namespace Tessel {

Engine::Tween ExitSlide::Start(ActionBase& tool, std::function<void()> onDone) {
  Engine::Transform* moved = tool.ObjectUpdate.Get();
  if (moved) return Start(tool, *moved, std::move(onDone));
  // Nothing to slide; the step must still end.
  Engine::Log::Warning("ExitSlide: " + tool.gameObject().name + " has no moved object");
  // Here the completion runs before Start returns, and the caller gets an empty tween.
  if (onDone)
    onDone();
  else
    tool.NextLevel();
  return {};
}

Engine::Tween ExitSlide::Start(ActionBase& tool, Engine::Transform& moved, std::function<void()> onDone) {
  if (!onDone)
    onDone = [step = Engine::Ref<ActionBase>(tool)] {
      // The tool may be gone after the 1.5 seconds of delay and movement.
      if (step) step->NextLevel();
    };
  // Height is kept but z becomes 0: (2, 3, 5) ends at (12, 3, 0).
  const Engine::Vector3 at = moved.position();
  return Engine::Tweens::Move(moved, {kTargetX, at.y, 0}, kSeconds)
      .SetDelay(kDelay)
      .SetLink(tool)
      .OnComplete(std::move(onDone));
}

}  // namespace Tessel
