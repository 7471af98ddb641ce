#pragma once

#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/level/ActionBase.h"

namespace Tessel {

class BotoxManager;

// The injection: the player brings the syringe near a marked spot; it flies to the spot,
// pushes, the blemish there fades, and the syringe comes back under the finger for the next
// spot. After the last push it slides off.
class ActionBotox : public ActionBase {
 public:
  // Set by designers.
  Engine::Ref<Tessel::BotoxManager> BotoxManager;
  std::vector<Engine::Ref<Engine::GameObject>> tutMoves;  // one marker per spot, hidden until the step

  void Enter() override;
  void UpdateInGame() override;
  void Check() override;
  // The exit slide; the step hands over when it completes.
  virtual void End();
  void EndAction() override;
  // The character's dismay, on a frame of the push.
  void PlaySoundUhOh();

  std::vector<Engine::Vector3> PendingTargets() const override;
  bool IsGoalReached() const override;

  bool Invoke(std::string_view operation) override;
};

}  // namespace Tessel
