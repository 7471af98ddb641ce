#pragma once

#include "engine/core/Ref.h"
#include "game/core/LevelManager.h"

namespace Host {

// The level just won, told apart from the next one by a handle that reads null once the won
// level's scene is gone: a next level made at the won one's address is still a new level.
class WonLevel {
 public:
  WonLevel();  // the level being played now

  // The lobby shows, or another level is being played.
  bool GaveWay() const;

 private:
  Engine::Ref<const Tessel::LevelManager> level;
};

}  // namespace Host
