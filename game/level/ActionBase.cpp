#include "game/level/ActionBase.h"

#include <algorithm>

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

// How a step frames the level: the camera's size, and where it moves (most zoom-ins keep the
// camera where the whole-body framing left it).
struct Framing {
  float size;
  bool movesCamera;
  Engine::Vector3 position;
};

Framing FramingFor(TypeLevel typeLevel, bool isZoomOut) {
  if (isZoomOut) return {ActionBase::kZoomOutSize, true, ActionBase::kWholeBodyPosition};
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

Engine::ScreenView ActionBase::FramingOf(TypeLevel typeLevel, bool isZoomOut) {
  const Framing framing = FramingFor(typeLevel, isZoomOut);
  // Zoom-ins that keep the camera find it where the whole-body framing put it.
  const Engine::Vector3 at = framing.movesCamera ? framing.position : kWholeBodyPosition;
  return {{at.x, at.y}, Engine::Screen::height / (2 * framing.size)};
}

void ActionBase::FrameCamera(Engine::Camera& camera) {
  const LevelController* controller = Controller();
  const Framing framing = FramingFor(controller ? controller->typeLevel : TypeLevel::SANTA, isZoomOut);
  if (framing.movesCamera) Engine::Tweens::Move(camera.transform(), framing.position, kFramingSeconds);
  Engine::Tweens::OrthoSize(camera, framing.size, kFramingSeconds).SetLink(*this).OnComplete([this] {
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

Engine::Vector2 ActionBase::ReachOffset(Engine::Vector2 offset, Engine::Vector2 finger, Engine::Vector2 low,
                                        Engine::Vector2 high) {
  auto axis = [](float o, float f, float lo, float hi) {
    return o > 0 ? std::min(o, std::max(0.0f, f - lo)) : std::max(o, -std::max(0.0f, hi - f));
  };
  return {axis(offset.x, finger.x, low.x, high.x), axis(offset.y, finger.y, low.y, high.y)};
}

Engine::Vector2 ActionBase::FingerFor(Engine::Vector2 point, Engine::Vector2 offset, Engine::Vector2 low,
                                      Engine::Vector2 high) {
  // Within 2 × offset of the edge behind the working point, it moves twice as fast as the finger.
  auto axis = [](float w, float o, float lo, float hi) {
    const float edge = o > 0 ? lo : hi;
    const bool eased = o > 0 ? w >= lo && w <= lo + 2 * o : w <= hi && w >= hi + 2 * o;
    if (eased) return (w + edge) / 2;
    return (o > 0 ? w < lo : w > hi) ? w : w - o;
  };
  return {axis(point.x, offset.x, low.x, high.x), axis(point.y, offset.y, low.y, high.y)};
}

Engine::Vector3 ActionBase::HeldPosition(const Engine::Camera& camera, Engine::Vector3 finger) const {
  const Engine::Vector3 at = ObjectUpdate->position();
  const Engine::Vector3 tip = tranformCheck ? tranformCheck->position() : at;
  const Engine::Vector2 toTip{tip.x - at.x, tip.y - at.y};
  const Engine::Vector3 low = camera.ScreenToWorldPoint({0, 0, 0});
  const Engine::Vector3 high = camera.ScreenToWorldPoint(
      {static_cast<float>(Engine::Screen::width), static_cast<float>(Engine::Screen::height), 0});
  const Engine::Vector2 offset = ReachOffset({toTip.x - deltaX, toTip.y - deltaY}, {finger.x, finger.y},
                                             {low.x, low.y}, {high.x, high.y});
  return {finger.x + offset.x - toTip.x, finger.y + offset.y - toTip.y, 0};
}

void ActionBase::MoveMouse() {
  Engine::Transform* tool = ObjectUpdate.Get();
  const Engine::Camera* camera = MainCamera();
  if (!tool || !camera) return;
  auto world = [camera](Engine::Vector2 screen) {
    return camera->ScreenToWorldPoint({screen.x, screen.y, 0});
  };
  const Engine::Vector3 at = tool->position();
  if (Engine::Input::GetMouseButtonDown(0)) {
    // Where the finger went down: a move in the same frame already drags the tool.
    const Engine::Vector3 grab = world(Engine::Input::mouseDownPosition());
    deltaX = grab.x - at.x;
    deltaY = grab.y - at.y;
  }
  if (Engine::Input::GetMouseButton(0)) {
    isTouch = true;
    tool->SetPosition(HeldPosition(*camera, world(Engine::Input::mousePosition())));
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
