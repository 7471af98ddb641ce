#pragma once

#include <string_view>

#include "engine/core/Ref.h"
#include "engine/scratch/ScratchMask.h"
#include "game/data/Types.h"
#include "game/level/ActionBase.h"

namespace Tessel {

class CheckWashHair;

// Rinses the hair under the shower (or the teeth with water): the water washes the dirt mask
// away and the blobs off. The water runs from the moment the shower takes touch to the end.
class ActionWashHair : public ActionBase {
 public:
  // Set by designers.
  Engine::Ref<Engine::ScratchMask> scratchMask;  // dirt the water wipes away
  Engine::Ref<CheckWashHair> checkWashHair;
  bool isNotWashDirty = false;  // the step rinses blobs only
  TypeWash typeWash = TypeWash::HAIR;

  std::vector<Engine::Vector3> PendingTargets() const override;
  bool IsGoalReached() const override;
  void Enter() override;
  void StartTouchMove() override;
  void UpdateInGame() override;
  void Check() override;
  void EndAction() override;
  virtual void End();

  bool Invoke(std::string_view operation) override;

 private:
  void HideMask();
};

}  // namespace Tessel
