#pragma once

#include "engine/core/Component.h"

namespace Engine {

// Delivers finished HTTP answers on the main thread, once per frame in the update phase. The
// client adds it to a hidden object that survives scene changes when the first request starts.
class HttpPump : public Component {
 protected:
  void Update() override;
};

}  // namespace Engine
