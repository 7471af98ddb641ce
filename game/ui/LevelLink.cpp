#include "game/ui/LevelLink.h"

#include <string>

#include "engine/core/Log.h"
#include "game/core/GameManager.h"
#include "game/core/LevelConversation.h"
#include "game/core/LevelManager.h"
#include "game/level/EndAction.h"
#include "game/level/LevelController.h"

namespace Tessel::UI {

namespace {

constexpr int firstLevelBuildIndex = 2;

LevelController* FoundController() {
  LevelManager* level = LevelManager::Instance();
  return level ? level->levelController.Get() : nullptr;
}

void Missing(const char* what, const char* purpose) {
  Engine::Log::Warning(std::string("LevelLink: no ") + what + " for " + purpose);
}

}  // namespace

LevelConversation* LevelLink::Conversation() {
  LevelManager* level = LevelManager::Instance();
  return level ? level->levelConversation.Get() : nullptr;
}

LevelController* LevelLink::Controller(const char* purpose) {
  LevelController* controller = FoundController();
  if (!controller) Missing("level controller", purpose);
  return controller;
}

EndAction* LevelLink::Finale(const char* purpose) {
  LevelController* controller = FoundController();
  EndAction* finale = controller ? controller->endAction.Get() : nullptr;
  if (!finale) Missing("finale", purpose);
  return finale;
}

TypeLevel LevelLink::LevelType() {
  if (const LevelController* controller = FoundController()) return controller->typeLevel;
  // A level without a script: the designers' table of level types, by build index.
  const GameManager* game = GameManager::Instance();
  const int index = game ? game->numLevelNow - firstLevelBuildIndex : -1;
  if (index < 0 || index >= static_cast<int>(game->numLevelType.size())) {
    Engine::Log::Warning("LevelLink: no level type for the level being played; SANTA assumed");
    return TypeLevel::SANTA;
  }
  return game->numLevelType[index];
}

}  // namespace Tessel::UI
