#include "engine/core/Component.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace Engine {

Component::~Component() {
  if (liveSlot >= 0 && World::HasCurrent()) World::Current().UnregisterLive(*this);
}

Transform& Component::transform() const { return owner->transform(); }

void Component::SetEnabled(bool enabled) {
  if (enabledSelf == enabled) return;
  enabledSelf = enabled;
  if (enabled)
    owner->RunActivation(*this);
  else
    owner->RunDeactivation(*this);
}

RoutineHandle Component::StartRoutine(Routine routine) {
  if (!owner->activeInHierarchy()) {
    // Nothing would ever resume it; starting one on an inactive object is a content mistake.
    Log::Warning("routine not started: '" + owner->name + "' is inactive");
    return {};
  }
  return World::Current().routines.Start(std::move(routine), this);
}

void Component::StopRoutine(RoutineHandle& handle) {
  handle.Stop();
  handle.Reset();
}

void Component::StopAllRoutines() { World::Current().routines.StopOwnedBy(this); }

}  // namespace Engine
