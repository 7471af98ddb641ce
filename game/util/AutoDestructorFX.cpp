#include "game/util/AutoDestructorFX.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/SimplePool.h"

namespace Tessel::Utilities {

void AutoDestructorFX::Awake() {
  auto* particles = GetComponent<Engine::ParticleSystem>();
  if (!particles) {
    Engine::Log::Warning("AutoDestructorFX on " + gameObject().Path() +
                         " has no particle system to wait for");
    return;
  }
  // The system may outlive this component; the handle then reads null and nothing happens.
  particles->onStopped.push_back([self = Engine::Ref<AutoDestructorFX>(this)] {
    if (self) self->OnParticleSystemStopped();
  });
}

void AutoDestructorFX::OnParticleSystemStopped() { Engine::SimplePool::Despawn(&gameObject()); }

}  // namespace Tessel::Utilities
