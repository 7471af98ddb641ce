#pragma once

#include <string_view>
#include <vector>

#include "engine/core/Ref.h"
#include "game/level/ActionBase.h"

namespace Tessel {

class IcePackManager;

// The ice pack: rubbed over the swellings, each one fades when the pack comes near it. It hums
// while held, and slides off once the last swelling is gone.
class ActionIcePack : public ActionBase {
 public:
  // Set by designers.
  Engine::Ref<Tessel::IcePackManager> IcePackManager;

  void UpdateInGame() override;
  void Check() override;
  void End();
  void EndAction() override;

  std::vector<Engine::Vector3> PendingTargets() const override;
  bool IsGoalReached() const override;

  bool Invoke(std::string_view operation) override;
};

}  // namespace Tessel
