/*
 * Runs the sewing step by reading the pointer itself each frame. A press starts a line object, a
 * hold adds points to it and passes the finger's place to the unfinished cuts, and the release
 * destroys the line and settles which cuts are sewn. When none is left, NextAction applies the
 * final look and moves the level on. isCheckBools holds the settled cuts and is shared by the
 * drawing, the release and the queries about progress.
 */
#include "game/tools/suture/ActionScar.h"

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tweens.h"
#include "game/audio/SoundManager.h"
#include "game/level/LevelController.h"
#include "game/tools/common/ToolScreens.h"

namespace Tessel {

namespace {
const Engine::OperationTable<ActionScar> kOperations{
    {"SetUpScar", &ActionScar::SetUpScar},
    {"NextAction", &ActionScar::NextAction},
};

void SetShown(const std::vector<Engine::Ref<Engine::GameObject>>& objects, bool shown) {
  for (const auto& object : objects)
    if (object) object->SetActive(shown);
}
}  // namespace

void ActionScar::Enter() {
  LevelController* controller = Controller();
  Engine::Camera* camera = MainCamera();
  // Only the distance changes: the camera stays where it is.
  if (!controller || !camera || controller->isZoomOut == isZoomOut) {
    SetUpScar();
  } else {
    // The controller's flag changes at once, but hints and input wait for SetUpScar, which here
    // runs only when the zoom completes.
    controller->isZoomOut = isZoomOut;
    Engine::Tweens::OrthoSize(*camera, isZoomOut ? kZoomOutSize : kZoomInSize, kFramingSeconds)
        .SetLink(*this)
        .OnComplete([this] { SetUpScar(); });
  }
  ToolScreens::ShowScarTutorial();
}

void ActionScar::SetUpScar() {
  SetShown(tutObjs, true);
  StartTouchMove();
}

void ActionScar::UpdateInGame() {
  if (!isStartUpdate) return;
  Drawing();
}

void ActionScar::Drawing() {
  const Engine::Camera* camera = MainCamera();
  if (!camera) return;
  const Engine::Vector2 screen = Engine::Input::mousePosition();
  Engine::Vector3 p = camera->ScreenToWorldPoint({screen.x, screen.y, 0});
  p.z = 0;
  if (ObjectUpdate) ObjectUpdate->SetPosition(p);  // the pen stays under the finger
  SoundManager* sound = SoundManager::Instance();
  if (Engine::Input::GetMouseButtonDown(0)) {
    // A line still held from before is kept and goes on. The press frame passes no point to the
    // cuts; they get the finger's place from the next held frame on.
    if (!currentLineRenderer) StartLine(p);
    return;
  }
  if (Engine::Input::GetMouseButton(0)) {
    if (sound) sound->PlayChangePencil();
    const Engine::Vector2 at{p.x, p.y};
    const Engine::Vector2 step{at.x - lastPos.x, at.y - lastPos.y};
    // A resting finger adds no points: the limit is squared, so a move must reach 0.00001 world
    // units. lastPos changes only past this test, so smaller moves add up until they reach it.
    if (step.x * step.x + step.y * step.y >= kSamePointSqr) {
      if (Engine::LineRenderer* line = currentLineRenderer.Get()) {
        line->SetPositionCount(line->positionCount() + 1);
        line->SetPosition(line->positionCount() - 1, p);
      }
      lastPos = at;
    }
    // Outside the distance test, so a finger held still is checked too. A cut already full is left
    // alone until the release settles it.
    for (std::size_t i = 0; i < checkPoints.size(); ++i)
      if (CheckPoints* cut = checkPoints[i].Get(); cut && !cut->isFullDone && !IsStitched(i))
        cut->CheckFullPoints(at);
    return;
  }
  if (Engine::Input::GetMouseButtonUp(0)) {
    if (sound) sound->StopFootStep();
    Release();
    return;
  }
  // No press, hold or release this frame: let go of the line so that the next press starts a new
  // one.
  currentLineRenderer = nullptr;
}

void ActionScar::StartLine(Engine::Vector3 p) {
  Engine::GameObject& object = Engine::GameObject::Create("Stroke", &gameObject());
  auto& line = object.AddComponent<Engine::LineRenderer>();
  if (const Engine::LineRenderer* look = brush.Get()) {
    line.startWidth = look->startWidth;
    line.endWidth = look->endWidth;
    line.startColor = look->startColor;
    line.endColor = look->endColor;
    line.sortingLayerName = look->sortingLayerName;
    line.sortingOrder = look->sortingOrder;
  }
  // Two equal points give the line both its ends from the start; held frames then append to them.
  line.SetPositions({p, p});
  brushInstance = &object;
  currentLineRenderer = &line;
  lastPos = {p.x, p.y};
}

void ActionScar::Release() {
  if (Engine::GameObject* stroke = brushInstance.Get()) Engine::World::Current().Destroy(stroke);
  brushInstance = nullptr;
  currentLineRenderer = nullptr;
  // The list may be set shorter than the cuts; added flags start as not stitched, and every index
  // below is then valid.
  if (isCheckBools.size() < checkPoints.size()) isCheckBools.resize(checkPoints.size(), false);
  std::size_t stitched = 0;
  for (std::size_t i = 0; i < checkPoints.size(); ++i) {
    CheckPoints* cut = checkPoints[i].Get();
    if (isCheckBools[i] || (cut && cut->isFullDone)) {
      // The looks are swapped only on the release that first finds the cut full; later releases
      // just count it.
      if (!isCheckBools[i]) {
        if (i < objTurnOff.size() && objTurnOff[i]) objTurnOff[i]->SetActive(false);
        if (i < objTurnOn.size() && objTurnOn[i]) objTurnOn[i]->SetActive(true);
        isCheckBools[i] = true;
      }
      ++stitched;
    } else if (cut) {
      cut->ResetCheckPoint();  // a cut traced in part starts again
    }
  }
  // With three cuts, one sewn earlier and one filled by this stroke make 2, so the step goes on.
  // With no cuts at all, the first release ends it.
  if (stitched == checkPoints.size()) NextAction();
}

void ActionScar::NextAction() {
  EndAction();
  // The final look is applied on every call, but only the first one stops input and asks for the
  // next step, so a repeated call cannot skip a step.
  if (isNextLevel) return;
  isNextLevel = true;
  StopTouchMove();
  if (LevelController* controller = Controller()) controller->NextEnter();
}

void ActionScar::EndAction() {
  if (Engine::ScratchMask* mask = actionNext.Get()) {
    mask->gameObject().SetActive(true);
    mask->ResetMask();
  }
  if (!isOffObj) gameObject().SetActive(false);
  if (isTurnOn) {
    SetShown(objTurnOff, false);
    SetShown(objTurnOn, true);
  }
}

std::vector<Engine::Vector3> ActionScar::PendingTargets() const {
  // A cut that is full but not yet released is still returned, since isCheckBools changes only at
  // the release. Unset entries are passed over.
  for (std::size_t i = 0; i < checkPoints.size(); ++i)
    if (const CheckPoints* cut = checkPoints[i].Get(); cut && !IsStitched(i)) return cut->PendingPoints();
  return {};
}

bool ActionScar::IsGoalReached() const {
  for (std::size_t i = 0; i < checkPoints.size(); ++i)
    if (!IsStitched(i)) return false;
  return true;
}

bool ActionScar::Invoke(std::string_view operation) {
  return kOperations.Call(*this, operation) || ActionBase::Invoke(operation);
}

}  // namespace Tessel
