#pragma once

#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Tessel {

class ActionBotox;
class BotoxManager;

// Sits on the syringe's animated object and hands its animation events to the tool.
class AnimBotox : public Engine::Component {
 public:
  Engine::Ref<ActionBotox> actionBotox;

  // The end of the syringe's entrance and of every pull: it takes the finger again.
  void EndAnim();
  // The end of a push.
  void EndAnimPush();
  // The character's dismay, fired by the push.
  void PlaySoundUhOh();

  bool Invoke(std::string_view operation) override;

 private:
  BotoxManager* Manager() const;
};

}  // namespace Tessel
