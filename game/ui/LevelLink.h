#pragma once

#include "game/data/Types.h"

namespace Tessel {
class EndAction;
class LevelController;
class LevelConversation;
}  // namespace Tessel

namespace Tessel::UI {

// How the in-level screens reach the level being played, through its level manager: its
// conversation, its controller and its finale. Each is null outside a level; the lookups that
// a screen needs in order to act warn, naming what it wanted to do.
class LevelLink {
 public:
  static LevelConversation* Conversation();
  static LevelController* Controller(const char* purpose);
  static EndAction* Finale(const char* purpose);
  // The character of the level being played: the controller's, else the designers' table.
  static TypeLevel LevelType();
};

}  // namespace Tessel::UI
