#include "game/level/ActionBase.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"
#include "game/core/GameManager.h"
#include "game/core/LevelManager.h"
#include "game/level/LevelController.h"
#include "game/tools/eyes/EyeAnim.h"

namespace Tessel {

namespace {

// How a level type frames its working area when a step zooms in.
struct ZoomIn {
  float size;
  bool movesCamera;
  Engine::Vector3 position;
};

ZoomIn ZoomInFor(TypeLevel typeLevel) {
  switch (typeLevel) {
    case TypeLevel::EAR:
      return {3, false, {}};
    case TypeLevel::ARMPIT:
      return {3.1f, true, {-3.6f, -7.7f, -10}};
    case TypeLevel::LIP_NOSE:
      return {5, false, {}};
    default:
      return {6.75f, false, {}};
  }
}

const Engine::OperationTable<ActionBase> kOperations{
    {"StartTouchMove", &ActionBase::StartTouchMove},
    {"StopTouchMove", &ActionBase::StopTouchMove},
    {"StartAnim", &ActionBase::StartAnim},
    {"NextLevel", &ActionBase::NextLevel},
};

}  // namespace

LevelController* ActionBase::Controller() {
  LevelManager* levelManager = LevelManager::Instance();
  return levelManager ? levelManager->levelController.Get() : nullptr;
}

Engine::Camera* ActionBase::MainCamera() {
  const GameManager* gameManager = GameManager::Instance();
  if (gameManager && gameManager->MainCamera() && gameManager->MainCamera()->Camera())
    return gameManager->MainCamera()->Camera();
  return Engine::Camera::main();
}

void ActionBase::Enter() {
  LevelController* controller = Controller();
  Engine::Camera* camera = MainCamera();
  if (!controller || !camera || controller->isZoomOut == isZoomOut) {
    SetUpEnter();
    return;
  }
  controller->isZoomOut = isZoomOut;
  FrameCamera(*camera);
}

void ActionBase::FrameCamera(Engine::Camera& camera) {
  float size = kZoomOutSize;
  bool movesCamera = true;
  Engine::Vector3 position = kWholeBodyPosition;
  if (!isZoomOut) {
    const LevelController* controller = Controller();
    const ZoomIn zoom = ZoomInFor(controller ? controller->typeLevel : TypeLevel::SANTA);
    size = zoom.size;
    movesCamera = zoom.movesCamera;
    position = zoom.position;
  }
  if (movesCamera) Engine::Tweens::Move(camera.transform(), position, kFramingSeconds);
  Engine::Tweens::OrthoSize(camera, size, kFramingSeconds).SetLink(*this).OnComplete([this] {
    SetUpEnter();
  });
}

void ActionBase::SetUpEnter() {
  if (Engine::DesignerTween* tween = entranceTween.Get()) {
    tween->gameObject().SetActive(true);
    tween->DOPlay();
  }
  const LevelManager* levelManager = LevelManager::Instance();
  if (EyeAnim* eyes = levelManager ? levelManager->eyeAnim.Get() : nullptr) eyes->toolFollow = tranformCheck;
}

void ActionBase::NextLevel() {
  if (isNextLevel) return;
  isNextLevel = true;
  if (Engine::Transform* tool = ObjectUpdate.Get()) tool->gameObject().SetActive(false);
  if (LevelController* controller = Controller())
    controller->NextEnter();
  else
    Engine::Log::Warning("ActionBase.NextLevel: no level controller; the level does not advance");
}

void ActionBase::StopTouchMove() { isStartUpdate = false; }

void ActionBase::StartTouchMove() {
  isStartUpdate = true;
  if (const Engine::Transform* tool = ObjectUpdate.Get()) {
    const Engine::Vector3 at = tool->position();
    posFirst = {at.x, at.y};
  }
}

void ActionBase::StartAnim() {
  Engine::Transform* tool = ObjectUpdate.Get();
  Engine::Animator* animator =
      tool ? tool->gameObject().GetComponentInChildren<Engine::Animator>(true) : nullptr;
  if (animator)
    animator->SetBool("isStart", true);
  else
    Engine::Log::Warning("ActionBase.StartAnim: the tool has no animator");
}

void ActionBase::MoveMouse() {
  Engine::Transform* tool = ObjectUpdate.Get();
  const Engine::Camera* camera = MainCamera();
  if (!tool || !camera) return;
  const Engine::Vector2 screen = Engine::Input::mousePosition();
  const Engine::Vector3 finger = camera->ScreenToWorldPoint({screen.x, screen.y, 0});
  const Engine::Vector3 at = tool->position();
  if (Engine::Input::GetMouseButtonDown(0)) {
    deltaX = finger.x - at.x;
    deltaY = finger.y - at.y;
  }
  if (Engine::Input::GetMouseButton(0)) {
    isTouch = true;
    tool->SetPosition({finger.x - deltaX, finger.y - deltaY, 0});
    Check();
    return;
  }
  isTouch = false;
  const float share = Engine::Mathf::Clamp01(Engine::Time::deltaTime() * kGlideRate);
  tool->SetPosition({at.x + (posFirst.x - at.x) * share, at.y + (posFirst.y - at.y) * share, 0});
}

void ActionBase::EnterUIChoose() {
  Engine::Log::Warning("ActionBase.EnterUIChoose: " + gameObject().name + " has no choice stage; ignored");
}

void ActionBase::EnterFinal() {
  Engine::Log::Warning("ActionBase.EnterFinal: " + gameObject().name + " has no final stage; ignored");
}

bool ActionBase::Invoke(std::string_view operation) { return kOperations.Call(*this, operation); }

}  // namespace Tessel
