#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "game/data/Types.h"

namespace Tessel {

// The level's character as the conversation and the sounds see it; set by designers.
class LevelConversation : public Engine::Component {
 public:
  std::string nameActor;
  std::vector<std::string> writerLevel = std::vector<std::string>(3);  // lines, shown in order
  bool isHaveWorm = false;  // the level plays the worm background loop
  int numWatchVideo = 0;    // rewarded videos watched in this level
  TypeSex typeSex = TypeSex::BOY;

  void Enter();
};

}  // namespace Tessel
