#pragma once

#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"

namespace Tessel {

class ActionIcePack;

// The swellings the ice pack takes down. Every swelling in reach of the pack fades at once (a
// wide pack may touch several); when the last fade ends the pack's step ends.
class IcePackManager : public Engine::Component {
 public:
  // Set by designers, one entry per swelling in each list.
  Engine::Ref<ActionIcePack> actionIcePack;
  std::vector<Engine::Ref<Engine::Transform>> pointsCheck;       // the pack must come this near
  std::vector<Engine::Ref<Engine::SpriteRenderer>> spriteBotox;  // the swellings
  float distanceCheck = 0.5f;                                    // world units, inclusive

  // State.
  std::vector<bool> isCheckDone;  // per swelling, touched
  int intCheck = 0;               // swellings gone

  // Takes every swelling not touched yet within reach of posTouch.
  void CheckObject(Engine::Vector2 posTouch);
  // Swelling i fades away and counts; the last one ends the step.
  void DOFadeSprite(int i);
  // Every swelling gone at once, for a resumed level.
  void EndAction();

  std::vector<Engine::Vector3> PendingPoints() const;
  bool IsAllGone() const { return intCheck >= static_cast<int>(spriteBotox.size()); }

  bool Invoke(std::string_view operation) override;

 protected:
  void Awake() override;
};

}  // namespace Tessel
