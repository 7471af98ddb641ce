#pragma once

#include <string_view>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "game/tools/hair/CheckBlobs.h"

namespace Tessel {

class ActionSuck;

// The dirt bits of a suction step. A bit within reach of the pipe's mouth is caught (isCheckDone)
// and flies to the mouth while the finger is down, stopping in mid-air while it is up; it counts
// when it arrives (isMoveDone) and is hidden.
class CheckSuck : public CheckBlobs {
 public:
  static constexpr float kFlySpeed = 20;  // world units a second

  // Set by designers.
  Engine::Ref<ActionSuck> actionSuck;
  std::vector<Engine::Ref<Engine::Transform>> CreateBots;  // the bits
  bool isInsect = false;                                   // the bits are bugs; only a label

  std::vector<bool> isMoveDone;

  // Catches the bits within reach of posTouch and moves every caught bit one frame on.
  void CheckFullPoints(Engine::Vector2 posTouch);
  // One bit arrived.
  void CheckFullDone();
  // The resumed level: every bit gone.
  void EndAction();
  // Every bit not in the pipe yet, where it is now (a caught bit hangs where the finger left it,
  // and the mouth must come back to it).
  std::vector<Engine::Vector3> PendingPoints() const;

  bool Invoke(std::string_view operation) override;

 protected:
  void Awake() override;
  std::size_t BlobCount() const override { return CreateBots.size(); }
  const Engine::Transform* BlobAt(std::size_t i) const override { return CreateBots[i].Get(); }

 private:
  void MatchMoveFlags();
  // Moves caught bit i toward the mouth; true when it has arrived.
  bool Fly(Engine::Transform& bit, Engine::Vector3 mouth) const;
};

}  // namespace Tessel
