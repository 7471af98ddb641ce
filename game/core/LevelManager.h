#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/core/LevelConversation.h"
#include "game/data/Types.h"

namespace Tessel {

class LevelController;
class EyeAnim;

// The manager of one level scene. When its scene starts it resets its state and registers with
// the game manager, which begins the level. The latest one created is the static instance.
class LevelManager : public Engine::Component {
 public:
  static LevelManager* Instance() { return instance.Get(); }

  // Set in the level scene.
  Engine::Ref<LevelController> levelController;
  Engine::Ref<LevelConversation> levelConversation;
  Engine::Ref<EyeAnim> eyeAnim;  // null when the character has no living eyes

  LevelResult Result() const { return result; }

  virtual void SetUpLevelEnvironment();
  virtual void ResetLevelState();
  virtual void StartLevel() = 0;
  // The first result ends the level after 0.3 s; any later request is only warned about.
  virtual void EndGame(LevelResult levelResult);

 protected:
  void Awake() override;
  void Start() override;

 private:
  inline static Engine::Ref<LevelManager> instance;
  LevelResult result = LevelResult::NotDecided;
};

}  // namespace Tessel
