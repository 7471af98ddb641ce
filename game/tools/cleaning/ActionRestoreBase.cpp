#include "game/tools/cleaning/ActionRestoreBase.h"

#include "game/audio/SoundManager.h"

namespace Tessel {

// The layer is complete, whatever was left unpainted.
void ActionRestoreBase::FinishMasks() {
  for (Engine::ScratchMask* mask : Masks()) ShowMaskWhole(*mask);
}

void ActionRestoreBase::PlayStrokeSound() {
  SoundManager* sound = SoundManager::Instance();
  if (!sound) return;
  switch (typeRestore) {
    case TypeReStore::HIGHLIGHT:
      sound->PlaySoundDanhPhan();
      break;
    case TypeReStore::EYEBROW:
      sound->PlaySoundDanhMi();
      break;
    case TypeReStore::LIP:
      sound->PlaySoundSonMoi();
      break;
    case TypeReStore::COMP:
      sound->PlaySoundChaiToc();
      break;
    case TypeReStore::LASH:
      sound->PlaySoundMascara();
      break;
    case TypeReStore::EYESHADOW:
      sound->PlaySoundMatNuoc();
      break;
  }
}

void ActionRestoreBase::PraiseAtEnd() { PraiseSometimes(kPraiseChance); }

}  // namespace Tessel
