#include "game/tools/hair/ActionMoveHair.h"

#include "game/audio/SoundManager.h"
#include "game/audio/Vibration.h"

namespace Tessel {

void ActionMoveHair::EnterFinal() { ActionBase::EnterFinal(); }

// The piece is on the hair in a resumed level whatever the offer's answer; the slot is read all
// the same, as play used it.
void ActionMoveHair::EndActionUIChoose() {
  FinishMasks();
  ActionScratch::EndActionUIChoose();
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
