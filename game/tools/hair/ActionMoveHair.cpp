#include "game/tools/hair/ActionMoveHair.h"

#include "game/audio/SoundManager.h"
#include "game/audio/Vibration.h"

namespace Tessel {

void ActionMoveHair::EnterFinal() { ActionBase::EnterFinal(); }

void ActionMoveHair::EndAction() {
  FinishMasks();
  ActionScratch::EndAction();
}

void ActionMoveHair::End() {
  if (SoundManager* sound = SoundManager::Instance()) sound->PlaySoundMoney();
  Vibration::Vibrate(kPlacedVibrationMs);
  if (ObjectUpdate) ObjectUpdate->gameObject().SetActive(false);
  FinishMasks();
  NextLevel();
}

void ActionMoveHair::FinishMasks() {
  if (objOn) objOn->SetActive(true);
}

}  // namespace Tessel
