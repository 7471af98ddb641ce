#pragma once

#include <string_view>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/render/SpriteRenderer.h"
#include "game/level/ActionBase.h"

namespace Tessel {

// The flame that melts a layer of ice: while the finger is down the ice thaws at a fixed rate,
// wherever the flame is; lifting the finger pauses the thaw. The step ends when it is gone.
class ActionFireWarm : public ActionBase {
 public:
  static constexpr const char* kBurning = "isBurning";
  // How far from the ice's middle a player rubs the flame, in world units.
  static constexpr float kRubReach = 1.2f;

  // Set by designers.
  Engine::Ref<Engine::SpriteRenderer> spriteIce;  // the ice layer
  float speedFire = 0.25f;                        // alpha thawed per second held

  void UpdateInGame() override;
  void End();
  void EndAction() override;

  // No spot needs the flame: it only has to be held, so a player rubs it to and fro over the ice.
  std::vector<Engine::Vector3> PendingTargets() const override;
  bool IsGoalReached() const override;

  bool Invoke(std::string_view operation) override;

 private:
  void Thaw();
  void StopBurning();
};

}  // namespace Tessel
