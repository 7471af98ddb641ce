#include "game/audio/Vibration.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/platform/Haptics.h"
#include "game/core/GameManager.h"

namespace Tessel {

namespace {
bool initialized = false;
}  // namespace

void Vibration::Init() { initialized = true; }

bool Vibration::IsInitialized() { return initialized; }

void Vibration::Vibrate(long milliseconds) {
  const GameManager* gameManager = GameManager::Instance();
  if (!gameManager || !gameManager->isVibration) return;
  Engine::Log::Info("Vibra: " + std::to_string(milliseconds));
  Engine::Haptics::Vibrate(static_cast<int>(milliseconds));
}

}  // namespace Tessel
