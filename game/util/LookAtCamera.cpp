#include "game/util/LookAtCamera.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/core/GameManager.h"
#include "game/util/TransformAngles.h"

namespace Tessel::Utilities {

void LookAtCamera::Start() {
  const GameManager* manager = GameManager::Instance();
  const CameraController* holder = manager ? manager->MainCamera() : nullptr;
  Engine::Camera* main = holder ? holder->Camera() : nullptr;
  if (!main) {
    Engine::Log::Warning("LookAtCamera on " + gameObject().Path() + " found no main camera");
    return;
  }
  camera = &main->transform();
}

void LookAtCamera::Update() {
  if (!camera) return;
  const Engine::Vector3 forward = TransformAngles::Rotation(*camera, false) * Engine::Vector3{0, 0, 1};
  TransformAngles::SetRotation(transform(), Quaternion::LookRotation(forward), false);
}

}  // namespace Tessel::Utilities
