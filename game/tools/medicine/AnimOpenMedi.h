#pragma once

#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Tessel {

class ActionMedicine;

// Sits on the cream tube's animated object: the end of the opening animation gives the tube
// the finger.
class AnimOpenMedi : public Engine::Component {
 public:
  Engine::Ref<Tessel::ActionMedicine> ActionMedicine;

  void EndAnim();

  bool Invoke(std::string_view operation) override;
};

}  // namespace Tessel
