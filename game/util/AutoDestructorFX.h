#pragma once

#include "engine/core/Component.h"

namespace Tessel::Utilities {

// Returns an effect to the object pool once its particle system has stopped by itself.
class AutoDestructorFX : public Engine::Component {
 public:
  void OnParticleSystemStopped();

 protected:
  void Awake() override;
};

}  // namespace Tessel::Utilities
