/*
 * Gives one renderer a new sprite and hides one object when invoked as "Enter"; an unset reference
 * skips only its own part.
 */
#include "game/tools/switches/ActionChangeSprite.h"

namespace Tessel {

namespace {
const Engine::OperationTable<ActionChangeSprite> kOperations{{"Enter", &ActionChangeSprite::Enter}};
}  // namespace

void ActionChangeSprite::Enter() {
  if (spriteChange) spriteChange->sprite = imgChange;
  if (objTurnOff) objTurnOff->SetActive(false);
}

bool ActionChangeSprite::Invoke(std::string_view operation) { return kOperations.Call(*this, operation); }

}  // namespace Tessel
