#pragma once

#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/tween/DesignerTween.h"

namespace Tessel {

class ActionZippoLeech;

// The leeches the lighter burns off. Every leech in reach of the flame is hit at once and its
// drop tween plays; the completion of each drop is bound to CheckFullDone.
class LeechManager : public Engine::Component {
 public:
  static constexpr long kHitVibrationMs = 50;

  // Set by designers, one tween per leech (on the leech; playing it makes the leech drop off).
  Engine::Ref<ActionZippoLeech> ActionZippo;
  std::vector<Engine::Ref<Engine::DesignerTween>> CreateBots;
  float distanceCheck = 0.5f;  // world units, inclusive

  // State.
  std::vector<bool> isCheckDone;  // per leech, hit
  int intCheck = 0;               // leeches whose drop has ended
  bool isFullDone = false;

  // Hits every leech not hit yet within reach of posTouch.
  void CheckFullPoints(Engine::Vector2 posTouch);
  // A leech has finished dropping: the flame's sound pauses, and the last one fills the set.
  void CheckFullDone();
  // Every leech gone at once, for a resumed level.
  void EndAction();

  std::vector<Engine::Vector3> PendingPoints() const;

  bool Invoke(std::string_view operation) override;

 protected:
  void Awake() override;
};

}  // namespace Tessel
