#include "game/tools/cleaning/ActionCleanBase.h"

#include "game/audio/SoundManager.h"
#include "game/tools/common/ToolScreens.h"

namespace Tessel {

// The dirt goes for good, also where the player missed a bit.
void ActionCleanBase::FinishMasks() {
  for (Engine::ScratchMask* mask : Masks()) HideMask(*mask);
}

void ActionCleanBase::PlayStrokeSound() {
  if (SoundManager* sound = SoundManager::Instance()) sound->PlaySoundClean(typeActionClean);
}

// Covering blemishes is the one cleaning that earns praise.
void ActionCleanBase::PraiseAtEnd() {
  if (typeActionClean == TypeActionClean::CHE_KHUYET_DIEM) ToolScreens::Praise();
}

}  // namespace Tessel
