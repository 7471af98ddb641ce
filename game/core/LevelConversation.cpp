#include "game/core/LevelConversation.h"

#include "game/audio/SoundManager.h"

namespace Tessel {

void LevelConversation::Enter() {
  if (!isHaveWorm) return;
  if (SoundManager* sound = SoundManager::Instance()) sound->PlayBGWorm();
}

}  // namespace Tessel
