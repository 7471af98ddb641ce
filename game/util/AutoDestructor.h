#pragma once

#include <string_view>

#include "engine/core/Component.h"
#include "engine/routine/Routine.h"
#include "game/util/TypeDestroy.h"

namespace Tessel::Utilities {

// Removes its object a while after each activation (scaled game time); deactivating it first
// calls the removal off, and the next activation waits the full time again.
class AutoDestructor : public Engine::Component {
 public:
  float timeDestroy = 1.5f;
  TypeDestroy typeDestroy = TypeDestroy::Disable;

  void AutoDestroy();

  bool Invoke(std::string_view operation) override;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  Engine::RoutineHandle pending;
};

}  // namespace Tessel::Utilities
