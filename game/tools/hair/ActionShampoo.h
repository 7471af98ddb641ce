#pragma once

#include <string_view>

#include "engine/core/Ref.h"
#include "game/data/Types.h"
#include "game/level/ActionBase.h"

namespace Tessel {

class CheckItemShampoo;

// Lathers shampoo into the hair (or toothpaste onto teeth): the bottle is dragged over the foam
// blobs of its set and the step ends when every blob's tween has completed.
class ActionShampoo : public ActionBase {
 public:
  static constexpr const char* kEarringLayer = "Mun + Tool (6)";

  // Set by designers.
  Engine::Ref<CheckItemShampoo> checkItemShampoo;
  int numSoundSit = 0;        // which squirt a new foam blob makes
  bool isCutEarring = false;  // drawn above the earrings once it takes touch
  TypeShampoo typeShampoo = TypeShampoo::HAIR;

  std::vector<Engine::Vector3> PendingTargets() const override;
  bool IsGoalReached() const override;
  void StartTouchMove() override;
  void UpdateInGame() override;
  void Check() override;
  void EndAction() override;
  void ClearLeftovers() override;
  virtual void End();

  bool Invoke(std::string_view operation) override;
};

}  // namespace Tessel
