#pragma once

#include <string_view>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/tween/DesignerTween.h"
#include "game/level/ActionBase.h"

namespace Tessel {

class CheckMoveTongue;

// The tongue: the player pulls it out to a mark; it snaps to its place and a follow-up tween
// plays, whose end (bound by the scene) ends the step. The pulled tongue stays out.
class ActionMoveTongue : public ActionBase {
 public:
  // Set by designers.
  Engine::Ref<Tessel::CheckMoveTongue> checkMoveTongue;
  Engine::Ref<Engine::DesignerTween> MoveTougeDown;  // played once the tongue has snapped
  Engine::Ref<Engine::Transform> pointDown;          // where its object stands when the step is done

  // The mark, until the tongue has reached it.
  std::vector<Engine::Vector3> PendingTargets() const override;
  bool IsGoalReached() const override;
  void UpdateInGame() override;
  void Check() override;
  void EndAction() override;
  void End();

  bool Invoke(std::string_view operation) override;
};

}  // namespace Tessel
