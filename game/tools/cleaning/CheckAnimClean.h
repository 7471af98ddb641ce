#pragma once

#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/tools/cleaning/ActionCleanBase.h"

namespace Tessel {

// Sits on a cleaning tool's animated object and turns its animation events into calls.
class CheckAnimClean : public Engine::Component {
 public:
  static constexpr long kDropVibrationMs = 35;

  Engine::Ref<ActionCleanBase> actionClean;  // an ActionClean or an ActionMultiClean

  // The entrance animation is over: the tool takes touch from now on.
  void AnimEnd();
  // A drop falls from the tool.
  void NhoGiot();

  bool Invoke(std::string_view operation) override;
};

}  // namespace Tessel
