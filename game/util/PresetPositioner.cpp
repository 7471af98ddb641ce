#include "game/util/PresetPositioner.h"

#include "engine/core/Transform.h"
#include "game/util/TransformAngles.h"

namespace Tessel::Utilities {

namespace {
const Engine::OperationTable<PresetPositioner> operations{{"SetPosition", &PresetPositioner::SetPosition}};
}

bool PresetPositioner::Invoke(std::string_view operation) { return operations.Call(*this, operation); }

void PresetPositioner::OnEnable() {
  if (!canSet) return;
  Engine::Transform& t = transform();
  if (isLocally)
    t.localPosition = presetPosition;
  else
    t.SetPosition(presetPosition);
  TransformAngles::SetRotation(t, presetRotation, isLocally);
  t.localScale = presetScale;
}

void PresetPositioner::SetPosition() {
  const Engine::Transform& t = transform();
  presetPosition = isLocally ? t.localPosition : t.position();
  presetRotation = TransformAngles::Rotation(t, isLocally);
  presetScale = t.localScale;
}

}  // namespace Tessel::Utilities
