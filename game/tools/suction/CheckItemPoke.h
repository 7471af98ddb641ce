#pragma once

#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/tween/DesignerTween.h"

namespace Tessel {

class ActionPokeDirt;

// The spot a poker jabs and the pieces of dirt it pulls out, one per jab in list order. A jab
// counts when the tip comes within kNear of the spot, and the next only after the tip has been
// farther than kAway from it since.
class CheckItemPoke : public Engine::Component {
 public:
  static constexpr float kNear = 0.08f;  // world units
  static constexpr float kAway = 0.1f;
  static constexpr long kJabVibrationMs = 50;

  // Set by designers.
  Engine::Ref<ActionPokeDirt> actionPokeDirt;
  std::vector<Engine::Ref<Engine::DesignerTween>> CreateBots;  // the pieces; completions bind CheckFullDone
  Engine::Ref<Engine::Transform> pointCheck;                   // the spot

  // State.
  int intCheck = 0;  // jabs counted; those beyond the pieces pull nothing
  bool isFullDone = false;
  bool isNearCheck = false;  // the tip has not left the spot since the last jab

  void CheckFullPoints(Engine::Vector2 posTouch);
  // A piece is out; full once every piece has been jabbed out.
  void CheckFullDone();
  // The resumed level: every piece gone.
  void EndAction();
  // The jabs still to make: off the spot first if the tip is still on it, then the spot.
  std::vector<Engine::Vector3> PendingPoints() const;

  bool Invoke(std::string_view operation) override;

 private:
  int PieceCount() const { return static_cast<int>(CreateBots.size()); }
};

}  // namespace Tessel
