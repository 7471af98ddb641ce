#include "content/levels/prefabs/common/ToolTouchAnim.h"

#include "game/tools/common/ToolAnimator.h"

namespace Content {

// The animator starts over with its defaults whenever the tool comes back.
void ToolTouchAnim::OnEnable() { shown = false; }

void ToolTouchAnim::LateUpdate() {
  const Tessel::ActionBase* step = tool.Get();
  if (!step) return;
  const bool working = step->isStartUpdate && step->isTouch;
  if (working == shown) return;
  shown = working;
  Tessel::ToolAnimator::SetBool(*step, kParameter, working);
}

}  // namespace Content
