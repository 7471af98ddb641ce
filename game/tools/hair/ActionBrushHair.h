#pragma once

#include <string_view>

#include "engine/core/Ref.h"
#include "game/level/ActionBase.h"

namespace Tessel {

class CheckBrushHair;

// Combs the lathered hair: each strand reached takes its foam blob away, and the step ends when
// every strand's tween has completed.
class ActionBrushHair : public ActionBase {
 public:
  // Set by designers.
  Engine::Ref<CheckBrushHair> checkBrushHair;

  std::vector<Engine::Vector3> PendingTargets() const override;
  bool IsGoalReached() const override;
  void UpdateInGame() override;
  void Check() override;
  void EndAction() override;
  void ClearLeftovers() override;
  virtual void End();

  bool Invoke(std::string_view operation) override;
};

}  // namespace Tessel
