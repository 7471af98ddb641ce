/*
 * Chains two idle tweens on one object through completion events, so playing the returned move is
 * enough to run the whole exit.
 */
#include "content/levels/prefabs/common/LeavingPiece.h"

#include "content/levels/prefabs/common/ToolObject.h"
#include "engine/core/GameObject.h"
#include "engine/tween/DesignerTween.h"

namespace Content {

using namespace Engine;

DesignerTween& LeavingPiece::Add(GameObject& piece, const Motion& motion, Component& check) {
  auto& move = piece.AddComponent<DesignerTween>();
  move.kind = DesignerTween::Kind::Move;
  move.isRelative = true;
  move.endValue = motion.offset;
  move.duration = motion.seconds;
  move.ease = motion.ease;
  move.autoPlay = false;
  auto& fade = piece.AddComponent<DesignerTween>();
  fade.kind = DesignerTween::Kind::Fade;
  fade.endFloat = 0;
  fade.duration = motion.fadeSeconds;
  fade.autoPlay = false;
  // Both are bound by operation name, so renaming either operation breaks the chain without a
  // compile error.
  ToolObject::Bind(move.onComplete, check, "CheckFullDone");
  ToolObject::Bind(move.onComplete, fade, "DOPlay");
  if (motion.hideWhenFaded)
    fade.onComplete.AddListener([gone = Ref<GameObject>(&piece)] {
      // The handle is tested because the piece may be destroyed before its fade ends.
      if (gone) gone->SetActive(false);
    });
  return move;
}

}  // namespace Content
