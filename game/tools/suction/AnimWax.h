#pragma once

#include <string_view>

#include "engine/core/Component.h"

namespace Tessel {

// On each wax strip: the tear-off animation's last event takes the strip away.
class AnimWax : public Engine::Component {
 public:
  void EndAnim();

  bool Invoke(std::string_view operation) override;
};

}  // namespace Tessel
