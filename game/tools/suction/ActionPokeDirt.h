#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "game/tools/suction/ActionCheckedDrag.h"

namespace Tessel {

class CheckItemPoke;

// The poker: each jab at one spot (under a nail, in an ear) pulls out one more piece of dirt; the
// step ends when the last piece is out.
class ActionPokeDirt : public ActionCheckedDrag {
 public:
  Engine::Ref<CheckItemPoke> checkItemPoke;  // set by designers

  std::vector<Engine::Vector3> PendingTargets() const override;
  bool IsGoalReached() const override;
  void Check() override;
  // Every piece out, for a level resumed past this step.
  void EndAction() override;

 protected:
  bool IsFullDone() const override { return IsGoalReached(); }
};

}  // namespace Tessel
