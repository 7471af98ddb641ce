/*
 * Runs one frame of a dragged step: the subclass's own work, then the drag, until the set is full;
 * then input stops and the tool slides off.
 */
#include "game/tools/suction/ActionCheckedDrag.h"

#include "game/audio/SoundManager.h"
#include "game/tools/common/ExitSlide.h"

namespace Tessel {

namespace {
// End is virtual, so this pointer reaches a subclass's override too.
const Engine::OperationTable<ActionCheckedDrag> kOperations{{"End", &ActionCheckedDrag::End}};
}  // namespace

void ActionCheckedDrag::UpdateInGame() {
  if (!isStartUpdate) return;
  // Tested before the drag, so the frame that finds the set full moves the tool no further.
  if (IsFullDone()) {
    StopTouchMove();
    End();
    return;
  }
  WhileDragged();
  MoveMouse();
}

void ActionCheckedDrag::End() {
  StopToolSound();
  ExitSlide::Start(*this);
}

void ActionCheckedDrag::StopToolSound() {
  if (SoundManager* sound = SoundManager::Instance()) sound->StopFootStep();
}

bool ActionCheckedDrag::Invoke(std::string_view operation) {
  return kOperations.Call(*this, operation) || ActionBase::Invoke(operation);
}

}  // namespace Tessel
