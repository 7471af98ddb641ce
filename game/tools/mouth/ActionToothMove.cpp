/*
 * Completes the tooth step in a single call of End: feedback first, then the broken tooth and the
 * dragged object are hidden, and the praise comes only after the step has handed over.
 */
#include "game/tools/mouth/ActionToothMove.h"

#include "game/audio/SoundManager.h"
#include "game/audio/Vibration.h"
#include "game/tools/common/ToolScreens.h"

namespace Tessel {

void ActionToothMove::End() {
  Vibration::Vibrate(kPlacedVibrationMs);
  SoundManager* sound = SoundManager::Instance();
  if (sound) sound->PlaySoundMoney();
  FinishMasks();
  if (sound) sound->StopFootStep();
  if (ObjectUpdate) ObjectUpdate->gameObject().SetActive(false);
  NextLevel();
  PraiseAtEnd();
}

void ActionToothMove::FinishMasks() {
  if (oldTooth) oldTooth->SetActive(false);
}

void ActionToothMove::PraiseAtEnd() { ToolScreens::Praise(); }

}  // namespace Tessel
