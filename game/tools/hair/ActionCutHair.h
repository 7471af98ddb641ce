#pragma once

#include <string_view>

#include "engine/core/Ref.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scratch/ScratchMask.h"
#include "game/data/Types.h"
#include "game/level/ActionBase.h"
#include "game/tools/common/CheckPoints.h"

namespace Tessel {

// Cuts the hair with scissors or shaves the stubble with a razor: the blade erases the mask
// (its erase point is set in the scene) while hair falls, until every check point is passed.
class ActionCutHair : public ActionBase {
 public:
  // Set by designers.
  Engine::Ref<Engine::ScratchMask> scratchMask;
  Engine::Ref<CheckPoints> checkPoints;
  Engine::Ref<Engine::ParticleSystem> fxCutHair;  // falling hair
  TypeCut typeCut = TypeCut::HAIR;                // HAIR: scissors, SHAVE: razor

  // State: the falling hair plays.
  bool isPlayFx = false;

  std::vector<Engine::Vector3> PendingTargets() const override;
  bool IsGoalReached() const override;
  void UpdateInGame() override;
  void Check() override;
  void EndAction() override;
  virtual void End();

  bool Invoke(std::string_view operation) override;

 private:
  void StartCutting();
  void StopCutting();
  void StopFx();
  void HideMask();
};

}  // namespace Tessel
