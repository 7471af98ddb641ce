#pragma once

#include <string_view>
#include <vector>

#include "engine/core/Ref.h"
#include "game/level/ActionBase.h"

namespace Tessel {

class WormZip;

// The tweezers: the player brings their tips near a worm (or splinter) on the character; they
// fly to it, the worm's pull-out animation plays with its own copy of the tweezers, and the
// player goes on to the next one. The step ends when the last worm's animation ends, and the
// worm music of the level fades out with it. There is no exit slide.
class ActionMoveZip : public ActionBase {
 public:
  Engine::Ref<Tessel::WormZip> WormZip;  // set by designers

  // The next worm still in the skin: the tweezers fly off after each grab, so one at a time.
  std::vector<Engine::Vector3> PendingTargets() const override;
  bool IsGoalReached() const override;
  void UpdateInGame() override;
  void Check() override;
  // Every worm gone and no worm music, for a level resumed past this step.
  void EndAction() override;
  // The character's dismay line; fired by the worms' animations.
  void PlaySoundUhOh();

  // Fades out the level's background music (the worm loop of a level that has worms).
  static void StopMusic();

  bool Invoke(std::string_view operation) override;
};

}  // namespace Tessel
