#pragma once

#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace Tessel {

class ActionMoveTongue;

// The mark the tongue is pulled out to. Once the tongue's tip comes near it, the tongue snaps to
// its place and the step's follow-up plays.
class CheckMoveTongue : public Engine::Component {
 public:
  static constexpr float kSnapSeconds = 0.5f;

  // Set by designers.
  Engine::Ref<ActionMoveTongue> actionMoveTongue;
  Engine::Ref<Engine::Transform> pointsCheck;  // the mark
  Engine::Ref<Engine::Transform> pointsMove;   // where the tongue snaps to
  float distanceCheck = 0.5f;                  // world units, inclusive

  bool isCheckDone = false;  // the tongue has reached the mark

  void CheckObject(Engine::Vector2 posTouch);
  // The pulled tongue and the follow-up's object in their final places, for a resumed level.
  void EndAction();

  bool Invoke(std::string_view operation) override;

 private:
  void Snapped();
};

}  // namespace Tessel
