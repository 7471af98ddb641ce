#include "game/core/LevelConversation.h"

namespace Tessel {

void LevelConversation::Enter() {
  // With isHaveWorm, SoundManager::PlayBGWorm() goes here once the sound manager exists.
}

}  // namespace Tessel
