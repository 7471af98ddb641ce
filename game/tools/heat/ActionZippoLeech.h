#pragma once

#include <string_view>
#include <vector>

#include "engine/core/Ref.h"
#include "game/level/ActionBase.h"

namespace Tessel {

class LeechManager;

// The lighter: its flame burns while the finger is down, and every leech it comes near drops
// off. When the last has dropped the lighter slides off and the worm music fades out.
class ActionZippoLeech : public ActionBase {
 public:
  static constexpr const char* kBurning = "isBurning";

  // Set by designers.
  Engine::Ref<LeechManager> leechManager;

  void UpdateInGame() override;
  void Check() override;
  void End();
  void EndAction() override;

  std::vector<Engine::Vector3> PendingTargets() const override;
  bool IsGoalReached() const override;

  bool Invoke(std::string_view operation) override;

 private:
  void Burn(bool isBurning);
};

}  // namespace Tessel
