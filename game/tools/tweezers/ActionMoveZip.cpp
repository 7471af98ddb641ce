/*
 * Drags the tool while input is on and passes its working point to WormZip, which also supplies
 * the next targets and says when the goal is reached. The step keeps no progress of its own.
 */
#include "game/tools/tweezers/ActionMoveZip.h"

#include "game/audio/SoundManager.h"
#include "game/tools/common/EventSoundCheck.h"
#include "game/tools/tweezers/WormZip.h"

namespace Tessel {

namespace {

const Engine::OperationTable<ActionMoveZip> kOperations{
    {"PlaySoundUhOh", &ActionMoveZip::PlaySoundUhOh},
};

}  // namespace

void ActionMoveZip::UpdateInGame() {
  if (isStartUpdate) MoveMouse();
}

void ActionMoveZip::Check() {
  if (WormZip && tranformCheck) WormZip->CheckObject(tranformCheck->position());
}

void ActionMoveZip::EndAction() {
  if (WormZip) WormZip->EndAction();
  StopMusic();
}

void ActionMoveZip::PlaySoundUhOh() {
  if (SoundManager* sound = SoundManager::Instance()) sound->PlaySoundUhOh(EventSoundCheck::VoiceSet());
}

void ActionMoveZip::StopMusic() {
  if (SoundManager* sound = SoundManager::Instance()) sound->StopSound(GameSound::BGM);
}

std::vector<Engine::Vector3> ActionMoveZip::PendingTargets() const {
  return WormZip ? WormZip->NextWorm() : std::vector<Engine::Vector3>{};
}

// An unset WormZip gives a reached goal and, above, no targets, so the two answers agree.
bool ActionMoveZip::IsGoalReached() const { return !WormZip || WormZip->CheckDone(); }

bool ActionMoveZip::Invoke(std::string_view operation) {
  // Names not found in this class's table go on to the base class.
  return kOperations.Call(*this, operation) || ActionBase::Invoke(operation);
}

}  // namespace Tessel
