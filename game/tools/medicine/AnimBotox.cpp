/*
 * Passes the syringe's animation events on to the syringe and to the spot manager it refers to. A
 * finished push goes to the manager, which settles the spot; a finished entrance or pull gives the
 * syringe back to the finger, unless the manager's isInjecting shows that another spot is already
 * under way.
 */
#include "game/tools/medicine/AnimBotox.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/tools/common/ToolAnimator.h"
#include "game/tools/common/TreatmentSpots.h"
#include "game/tools/medicine/ActionBotox.h"
#include "game/tools/medicine/BotoxManager.h"

namespace Tessel {

namespace {
const Engine::OperationTable<AnimBotox> kOperations{
    {"EndAnim", &AnimBotox::EndAnim},
    {"EndAnimPush", &AnimBotox::EndAnimPush},
    {"PlaySoundUhOh", &AnimBotox::PlaySoundUhOh},
};
}  // namespace

BotoxManager* AnimBotox::Manager() const {
  const ActionBotox* syringe = actionBotox.Get();
  BotoxManager* manager = syringe ? syringe->BotoxManager.Get() : nullptr;
  if (!manager) Engine::Log::Warning("AnimBotox on " + gameObject().name + ": no syringe or spots");
  return manager;
}

void AnimBotox::EndAnim() {
  ActionBotox* syringe = actionBotox.Get();
  BotoxManager* manager = Manager();
  if (!syringe || !manager) return;
  // Cleared before the isInjecting test, so the pull is over even when a new spot has been taken.
  ToolAnimator::SetBool(*syringe, "isPull", false);
  // A spot taken while the syringe pulled back: it is on its way there, and its push must come.
  if (manager->isInjecting) return;
  // Clearing kPush with a spot under way could cancel the push whose end lowers isInjecting.
  syringe->StartTouchMove();
  ToolAnimator::SetBool(*syringe, TreatmentSpots::kPush, false);
}

void AnimBotox::EndAnimPush() {
  if (BotoxManager* manager = Manager()) manager->EndPush();
}

void AnimBotox::PlaySoundUhOh() {
  if (ActionBotox* syringe = actionBotox.Get()) syringe->PlaySoundUhOh();
}

bool AnimBotox::Invoke(std::string_view operation) { return kOperations.Call(*this, operation); }

}  // namespace Tessel
