#pragma once

#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Tessel {

class ActionLipo;

// Sits on the cannula's animated object: the end of its push fades the fat.
class LipoAnim : public Engine::Component {
 public:
  Engine::Ref<ActionLipo> actionLipo;

  void EndAnimPush();

  bool Invoke(std::string_view operation) override;
};

}  // namespace Tessel
