#pragma once

#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/tools/common/CheckPoints.h"

namespace Tessel {

class ActionMoveEye;

// The eye sockets of the eye swap. A spare eye brought near a socket fills it: the old eye there
// and the dragged spare eye disappear, with a coin sound and a short buzz. One spare eye brought
// near two sockets fills both.
class CheckMoveEye : public CheckPoints {
 public:
  static constexpr long kFilledVibrationMs = 50;

  // Set by designers; pointsCheck (inherited) holds the sockets.
  Engine::Ref<Tessel::ActionMoveEye> actionMoveEye;
  std::vector<Engine::Ref<Engine::GameObject>> eyeOlds;  // the old eye at each socket

  void CheckFullPoints(Engine::Vector2 posTouch);
  // Every old eye gone at once, for a resumed level.
  void EndAction();

  bool Invoke(std::string_view operation) override;

 private:
  void Fill(size_t socket);
  std::vector<bool> doneBefore;  // kept to spot this call's fills without allocating each frame
};

}  // namespace Tessel
