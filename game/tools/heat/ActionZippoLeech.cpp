/*
 * Burns while the button is held and leaves hits and progress to LeechManager. Check passes on the
 * position of tranformCheck, and UpdateInGame polls the manager's isFullDone to stop touch and
 * call End. EndAction serves a resumed level: it hides the leeches and stops the same music,
 * without the slide.
 */
#include "game/tools/heat/ActionZippoLeech.h"

#include "engine/input/Input.h"
#include "game/audio/SoundManager.h"
#include "game/tools/common/ExitSlide.h"
#include "game/tools/common/ToolAnimator.h"
#include "game/tools/heat/LeechManager.h"

namespace Tessel {

namespace {
const Engine::OperationTable<ActionZippoLeech> kOperations{{"End", &ActionZippoLeech::End}};

void StopMusic() {
  if (SoundManager* sound = SoundManager::Instance()) sound->StopSound(GameSound::BGM);
}
}  // namespace

void ActionZippoLeech::UpdateInGame() {
  if (!isStartUpdate) return;
  // Tested before Burn, so that the frame that ends the step does not light the flame again.
  if (leechManager && leechManager->isFullDone) {
    StopTouchMove();
    End();
    return;
  }
  Burn(Engine::Input::GetMouseButton(0));
  MoveMouse();
}

void ActionZippoLeech::Burn(bool isBurning) {
  // Set ahead of the sound manager test, so the flame animation works without sound too.
  ToolAnimator::SetBool(*this, kBurning, isBurning);
  SoundManager* sound = SoundManager::Instance();
  if (!sound) return;
  if (isBurning)
    sound->PlaySoundFire();
  else
    sound->StopFootStep();
}

void ActionZippoLeech::Check() {
  if (leechManager && tranformCheck) leechManager->CheckFullPoints(tranformCheck->position());
}

void ActionZippoLeech::End() {
  StopMusic();
  Burn(false);
  ExitSlide::Start(*this);
}

void ActionZippoLeech::EndAction() {
  if (leechManager) leechManager->EndAction();
  StopMusic();
}

std::vector<Engine::Vector3> ActionZippoLeech::PendingTargets() const {
  return leechManager ? leechManager->PendingPoints() : std::vector<Engine::Vector3>{};
}

// This can still be false when PendingTargets is empty: a leech leaves that list when hit, but
// counts only after its drop.
bool ActionZippoLeech::IsGoalReached() const { return !leechManager || leechManager->isFullDone; }

bool ActionZippoLeech::Invoke(std::string_view operation) {
  return kOperations.Call(*this, operation) || ActionBase::Invoke(operation);
}

}  // namespace Tessel
