#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace Tessel::Utilities {

// A billboard: every frame its object faces the way the game's main camera faces, kept upright.
class LookAtCamera : public Engine::Component {
 public:
  Engine::Ref<Engine::Transform> camera;  // found at start

 protected:
  void Start() override;
  void Update() override;
};

}  // namespace Tessel::Utilities
