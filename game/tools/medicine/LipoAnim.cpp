/*
 * Carries the end of the cannula's push to the spot manager, which it reaches through the tool.
 * The event may arrive more than once, since the manager ignores repeats after the first fade has
 * begun.
 */
#include "game/tools/medicine/LipoAnim.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/tools/medicine/ActionLipo.h"
#include "game/tools/medicine/LipoManager.h"

namespace Tessel {

namespace {
const Engine::OperationTable<LipoAnim> kOperations{{"EndAnimPush", &LipoAnim::EndAnimPush}};
}  // namespace

void LipoAnim::EndAnimPush() {
  const ActionLipo* cannula = actionLipo.Get();
  if (LipoManager* manager = cannula ? cannula->lipoManager.Get() : nullptr)
    manager->DOFadeSprite();
  else
    Engine::Log::Warning("LipoAnim on " + gameObject().name + ": no cannula or spot");
}

bool LipoAnim::Invoke(std::string_view operation) { return kOperations.Call(*this, operation); }

}  // namespace Tessel
