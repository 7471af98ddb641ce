#pragma once

#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"

namespace Tessel {

class ActionLipo;

// The one spot of a liposuction. Reaching it once flies the cannula there to push; a second
// pass does nothing. When the push ends the fat fades, the step hands over and the slim body
// stays.
class LipoManager : public Engine::Component {
 public:
  // Set by designers.
  Engine::Ref<ActionLipo> actionLipo;
  Engine::Ref<Engine::Transform> pointsCheck;              // the cannula must come this near
  Engine::Ref<Engine::Transform> posMove;                  // where it flies to push
  std::vector<Engine::Ref<Engine::GameObject>> objTurnOn;  // shown when the fat is gone
  Engine::Ref<Engine::SpriteRenderer> spriteBotox;         // the fat
  float distanceCheck = 0.5f;                              // world units, inclusive

  // State: the spot has been taken.
  bool isCheckDone = false;

  void CheckObject(Engine::Vector2 posTouch);
  void MoveZip();
  // The fat fades; then the step hands over and the slim body shows.
  void DOFadeSprite();
  bool CheckDone() const { return isCheckDone; }
  // The fat gone and the slim body shown at once (also for a resumed level).
  void EndAction();

  bool Invoke(std::string_view operation) override;

 private:
  bool isFading = false;
};

}  // namespace Tessel
