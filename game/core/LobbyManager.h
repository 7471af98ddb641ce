#pragma once

#include "game/core/LevelManager.h"

namespace Tessel::Examples {

// The level manager of every level scene: the finale's StartLevel ends the level with a win.
class LobbyManager : public LevelManager {
 public:
  void StartLevel() override;
};

}  // namespace Tessel::Examples
