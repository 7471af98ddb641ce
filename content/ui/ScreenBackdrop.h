#pragma once

#include "engine/core/Component.h"

namespace Content {

// Keeps its object's sprite over the whole view of the main camera, wherever the camera goes
// and however far it zooms, so a level's backdrop stays put on screen behind the level's art.
// The picture is scaled uniformly to cover the screen; what overhangs is cut off.
class ScreenBackdrop : public Engine::Component {
 protected:
  void LateUpdate() override;
};

}  // namespace Content
