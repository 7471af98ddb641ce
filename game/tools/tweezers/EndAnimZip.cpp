#include "game/tools/tweezers/EndAnimZip.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/tools/tweezers/ActionMoveZip.h"
#include "game/tools/tweezers/WormZip.h"

namespace Tessel {

namespace {

const Engine::OperationTable<EndAnimZip> kOperations{
    {"EndAnim", &EndAnimZip::EndAnim},
    {"PlaySoundUhOh", &EndAnimZip::PlaySoundUhOh},
};

}  // namespace

void EndAnimZip::EndAnim() {
  if (ActionMoveZip* tweezers = actionMoveZip.Get())
    AfterPull(*tweezers, &gameObject());
  else
    Engine::Log::Warning("EndAnimZip on " + gameObject().name + ": no tweezers");
}

void EndAnimZip::PlaySoundUhOh() {
  if (ActionMoveZip* tweezers = actionMoveZip.Get()) tweezers->PlaySoundUhOh();
}

void EndAnimZip::AfterPull(ActionMoveZip& tweezers, Engine::GameObject* worm) {
  const WormZip* worms = tweezers.WormZip.Get();
  if (!worms || worms->CheckDone()) {
    tweezers.NextLevel();
    ActionMoveZip::StopMusic();
  } else {
    // The tweezers rest where they grabbed this worm until the finger takes them again.
    tweezers.StartTouchMove();
    if (Engine::Transform* moved = tweezers.ObjectUpdate.Get()) moved->gameObject().SetActive(true);
  }
  if (worm && (!worms || worms->isHideEnd)) worm->SetActive(false);
}

bool EndAnimZip::Invoke(std::string_view operation) { return kOperations.Call(*this, operation); }

}  // namespace Tessel
