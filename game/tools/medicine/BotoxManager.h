#pragma once

#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"

namespace Tessel {

class ActionBotox;

// The injection spots. The syringe's needle takes one spot at a time: the syringe flies to the
// spot's injection place and pushes; when the push ends the spot's blemish fades.
class BotoxManager : public Engine::Component {
 public:
  // Set by designers, one entry per spot in each list.
  Engine::Ref<ActionBotox> actionBotox;
  std::vector<Engine::Ref<Engine::Transform>> pointsCheck;       // the needle must come this near
  std::vector<Engine::Ref<Engine::Transform>> posMove;           // where the syringe flies to inject
  std::vector<Engine::Ref<Engine::SpriteRenderer>> spriteBotox;  // the blemishes
  float distanceCheck = 0.5f;                                    // world units, inclusive

  // State.
  std::vector<bool> isCheckDone;  // per spot, taken
  int intCheck = 0;               // spots taken
  int numMove = 0;                // the spot being injected
  bool isInjecting = false;       // a spot is taken and its push has not ended yet

  // Takes the first spot in list order not taken within reach of posTouch; at most one.
  void CheckObject(Engine::Vector2 posTouch);
  // Flies the syringe to spot numMove and pushes on arrival.
  void MoveZip(int numMove);
  // The blemish of the spot just injected fades away.
  void DOFadeSprite();
  // Every spot has been taken.
  bool CheckDone() const;
  // The end of a push: the blemish fades; the syringe slides off after the last spot, else it
  // pulls back and takes the finger again.
  void EndPush();
  // Every blemish gone at once, for a resumed level.
  void EndAction();

  std::vector<Engine::Vector3> PendingPoints() const;
  bool IsAllInjected() const { return CheckDone() && !isInjecting; }

  bool Invoke(std::string_view operation) override;

 protected:
  void Awake() override;
};

}  // namespace Tessel
