#include "game/tools/eyes/ActionEyeDrop.h"

#include "game/tools/common/ExitSlide.h"
#include "game/tools/common/ToolScreens.h"
#include "game/tools/eyes/EyeChecks.h"

namespace Tessel {

void ActionEyeDrop::UpdateInGame() {
  // Decided on the drops landed so far, before this frame's drag; the drag still runs once.
  const bool finished = isStartUpdate && eyeChecks && eyeChecks->isFullDone;
  if (finished) End();
  ActionScratch::UpdateInGame();
  if (finished) StopTouchMove();
}

void ActionEyeDrop::Check() {
  if (eyeChecks && tranformCheck) eyeChecks->CheckObject(tranformCheck->position());
}

// The last red overlay keeps fading while the dropper slides off.
void ActionEyeDrop::End() {
  ExitSlide::Start(*this);
  PraiseAtEnd();
}

void ActionEyeDrop::FinishMasks() {
  if (eyeChecks) eyeChecks->EndAction();
}

void ActionEyeDrop::PraiseAtEnd() { ToolScreens::Praise(); }

std::vector<Engine::Vector3> ActionEyeDrop::PendingTargets() const {
  if (!eyeChecks) return {};
  for (size_t i = 0; i < eyeChecks->pointsCheck.size(); ++i) {
    const Engine::Transform* eye = eyeChecks->pointsCheck[i].Get();
    const bool done = i < eyeChecks->isCheckDone.size() && eyeChecks->isCheckDone[i];
    if (eye && !done) return {eye->position()};
  }
  return {};
}

bool ActionEyeDrop::IsGoalReached() const { return ReachedOf(eyeChecks.Get()); }

}  // namespace Tessel
