#include "game/util/Spinner.h"

#include "engine/time/Time.h"
#include "game/util/TransformAngles.h"

namespace Tessel::Utilities {

void Spinner::OnEnable() { lastEulerAngles = TransformAngles::EulerAngles(transform()); }

void Spinner::Update() {
  // Kept in a field rather than read back, so the angles grow past 360 without wrapping jumps.
  lastEulerAngles += rotationSpeed * Engine::Time::deltaTime();
  TransformAngles::SetEulerAngles(transform(), lastEulerAngles);
}

}  // namespace Tessel::Utilities
