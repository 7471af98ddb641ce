#pragma once

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/level/ActionBase.h"

namespace Tessel {

class LipoManager;

// The liposuction: one marked spot. The player brings the cannula near it; it flies there,
// pushes, the fat fades and the slimmer body shows. The cannula goes at once, without a slide.
class ActionLipo : public ActionBase {
 public:
  // Set by designers.
  Engine::Ref<LipoManager> lipoManager;
  Engine::Ref<Engine::GameObject> tutMove;  // the marker of the spot, hidden until the step

  void Enter() override;
  void UpdateInGame() override;
  void Check() override;
  void EndAction() override;

  std::vector<Engine::Vector3> PendingTargets() const override;
  bool IsGoalReached() const override;
};

}  // namespace Tessel
