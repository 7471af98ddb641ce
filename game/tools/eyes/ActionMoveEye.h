#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "engine/physics/BoxCollider2D.h"
#include "game/tools/common/ActionScratch.h"

namespace Tessel {

class CheckMoveEye;

// The eye swap: the player drags spare eyes from a tray into the sockets, one old eye replaced
// per socket. The finger picks whichever spare eye it goes down on; a touch beside them drags
// the eye picked last. When every socket is filled the tray slides off. It may be offered on a
// card first, like the cleaning tools. The entrance tween is the tray and carries its animator.
class ActionMoveEye : public ActionScratch {
 public:
  // Set by designers.
  std::vector<Engine::Ref<Engine::BoxCollider2D>> eyesFake;  // the spare eyes on the tray
  Engine::Ref<CheckMoveEye> checkMoveEye;

  void StartTouchMove() override;
  // The sockets still empty.
  std::vector<Engine::Vector3> PendingTargets() const override;
  bool IsGoalReached() const override;
  void UpdateInGame() override;
  void MoveMouse() override;
  void Check() override;
  void End() override;

 protected:
  std::vector<Engine::ScratchMask*> Masks() const override { return {}; }
  void FinishMasks() override;
  void PlayStrokeSound() override {}
  void StopStroke() override {}
  void PraiseAtEnd() override {}
  void OnOfferOpened() override;

 private:
  void PickSpareEye();
};

}  // namespace Tessel
