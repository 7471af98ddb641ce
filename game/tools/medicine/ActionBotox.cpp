/*
 * Runs the syringe step but leaves its progress to the spot manager. Check hands over the position
 * of the check point, the manager decides whether a spot is taken, and it calls End here after the
 * last push.
 */
#include "game/tools/medicine/ActionBotox.h"

#include "game/audio/SoundManager.h"
#include "game/tools/common/EventSoundCheck.h"
#include "game/tools/common/ExitSlide.h"
#include "game/tools/medicine/BotoxManager.h"

namespace Tessel {

namespace {
const Engine::OperationTable<ActionBotox> kOperations{
    {"End", &ActionBotox::End},
    {"PlaySoundUhOh", &ActionBotox::PlaySoundUhOh},
};
}  // namespace

void ActionBotox::Enter() {
  ActionBase::Enter();
  for (const auto& marker : tutMoves)
    if (marker) marker->SetActive(true);
}

void ActionBotox::UpdateInGame() {
  if (!isStartUpdate) return;
  MoveMouse();
}

void ActionBotox::Check() {
  if (BotoxManager && tranformCheck) BotoxManager->CheckObject(tranformCheck->position());
}

void ActionBotox::End() { ExitSlide::Start(*this); }

void ActionBotox::EndAction() {
  if (BotoxManager) BotoxManager->EndAction();
}

void ActionBotox::PlaySoundUhOh() {
  if (SoundManager* sound = SoundManager::Instance()) sound->PlaySoundUhOh(EventSoundCheck::VoiceSet());
}

std::vector<Engine::Vector3> ActionBotox::PendingTargets() const {
  return BotoxManager ? BotoxManager->PendingPoints() : std::vector<Engine::Vector3>{};
}

// The last spot being taken is not enough: this stays false until its push has ended. With no
// manager the goal counts as reached.
bool ActionBotox::IsGoalReached() const { return !BotoxManager || BotoxManager->IsAllInjected(); }

bool ActionBotox::Invoke(std::string_view operation) {
  // The base sees a name only when this table did not handle it.
  return kOperations.Call(*this, operation) || ActionBase::Invoke(operation);
}

}  // namespace Tessel
