/*
 * Finds the Animator on or under a tool's ObjectUpdate and sets its bools or enabled state, doing
 * nothing when either is missing. Nothing is cached, so after ObjectUpdate changes the next call
 * uses the new object.
 */
#include "game/tools/common/ToolAnimator.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "game/level/ActionBase.h"

namespace Tessel {

Engine::Animator* ToolAnimator::Of(const ActionBase& tool) {
  const Engine::Transform* moved = tool.ObjectUpdate.Get();
  return moved ? moved->gameObject().GetComponentInChildren<Engine::Animator>(true) : nullptr;
}

void ToolAnimator::SetBool(const ActionBase& tool, std::string_view name, bool value) {
  if (Engine::Animator* animator = Of(tool)) animator->SetBool(name, value);
}

void ToolAnimator::SetEnabled(const ActionBase& tool, bool enabled) {
  if (Engine::Animator* animator = Of(tool)) animator->SetEnabled(enabled);
}

}  // namespace Tessel
