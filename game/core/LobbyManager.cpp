#include "game/core/LobbyManager.h"

namespace Tessel::Examples {

void LobbyManager::StartLevel() { EndGame(LevelResult::Win); }

}  // namespace Tessel::Examples
