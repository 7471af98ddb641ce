#pragma once

#include "engine/core/Component.h"

namespace Sdk {

// Runs the world's service answers that are due, once per frame in the update phase.
class CallbackPump : public Engine::Component {
 protected:
  void Update() override;
};

}  // namespace Sdk
