#include "game/tools/cleaning/CheckAnimClean.h"

#include "game/audio/SoundManager.h"
#include "game/audio/Vibration.h"

namespace Tessel {

namespace {
const Engine::OperationTable<CheckAnimClean> kOperations{
    {"AnimEnd", &CheckAnimClean::AnimEnd},
    {"NhoGiot", &CheckAnimClean::NhoGiot},
};
}  // namespace

void CheckAnimClean::AnimEnd() {
  if (actionClean) actionClean->StartTouchMove();
}

void CheckAnimClean::NhoGiot() {
  if (SoundManager* sound = SoundManager::Instance()) sound->PlaySoundNhoGiot();
  Vibration::Vibrate(kDropVibrationMs);
}

bool CheckAnimClean::Invoke(std::string_view operation) { return kOperations.Call(*this, operation); }

}  // namespace Tessel
