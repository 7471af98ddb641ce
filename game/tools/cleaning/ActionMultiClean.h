#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scratch/ScratchMask.h"
#include "game/tools/cleaning/ActionCleanBase.h"

namespace Tessel {

// Wipes several masks at once (both feet, a whole head of stubble), with an optional effect
// such as falling hair while it erases.
class ActionMultiClean : public ActionCleanBase {
 public:
  // Set by designers.
  std::vector<Engine::Ref<Engine::ScratchMask>> scratchMasks;
  Engine::Ref<Engine::ParticleSystem> fxCutHair;
  bool isHaveFx = false;

  // State: the effect is playing.
  bool isPlayFx = false;

  // True when one of the masks is erasing.
  bool CheckIsScratched() const;
  void End() override;

 protected:
  std::vector<Engine::ScratchMask*> Masks() const override;
  bool IsScratching() const override { return CheckIsScratched(); }
  void StartStroke() override;
  void StopStroke() override;
  void OnOfferOpened() override;
  void OnItemTaken(LevelController& controller) override;
};

}  // namespace Tessel
