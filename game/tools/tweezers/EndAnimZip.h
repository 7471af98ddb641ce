#pragma once

#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Engine {
class GameObject;
}

namespace Tessel {

class ActionMoveZip;

// Sits on each worm's animated object. The end of the worm's pull-out hands the tweezers back
// to the finger, or ends the step after the last worm; the animation's dismay line reaches the
// tweezers through it too.
class EndAnimZip : public Engine::Component {
 public:
  Engine::Ref<ActionMoveZip> actionMoveZip;  // set by designers

  // Animation event at the end of the worm's pull-out.
  void EndAnim();
  // Animation event: the character's dismay line.
  void PlaySoundUhOh();

  // What follows a worm's pull-out: the next worm, or the end of the step; the worm (when given)
  // goes if its set hides worms at their end.
  static void AfterPull(ActionMoveZip& tweezers, Engine::GameObject* worm);

  bool Invoke(std::string_view operation) override;
};

}  // namespace Tessel
