#pragma once

#include <string_view>
#include <vector>

#include "engine/core/Ref.h"
#include "game/level/ActionBase.h"

namespace Tessel {

class MedicineManager;

// The cream: the tube comes in, pops its cap open, and the player brings its nozzle near each
// wound; a blob of cream grows on the wound and the wound is gone. The tube slides off once the
// last blob has finished.
class ActionMedicine : public ActionBase {
 public:
  static constexpr long kCapVibrationMs = 30;

  Engine::Ref<MedicineManager> medicineManager;  // set by designers

  // Bound to the end of the tube's entrance: the cap pops and the opening animation plays.
  void StartAnim() override;
  void UpdateInGame() override;
  void Check() override;
  // The exit slide; the step hands over when it completes.
  virtual void End();
  void EndAction() override;

  std::vector<Engine::Vector3> PendingTargets() const override;
  bool IsGoalReached() const override;

  bool Invoke(std::string_view operation) override;
};

}  // namespace Tessel
