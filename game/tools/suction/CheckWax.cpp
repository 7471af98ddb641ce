/*
 * Gives each strip that MarkHits returns one animator start, one vibration and one count, with no
 * wait for the animation to end.
 */
#include "game/tools/suction/CheckWax.h"

#include "engine/core/GameObject.h"
#include "game/audio/Vibration.h"

namespace Tessel {

namespace {
const Engine::OperationTable<CheckWax> kOperations{{"EndAction", &CheckWax::EndAction}};
}  // namespace

void CheckWax::CheckFullPoints(Engine::Vector2 posTouch) {
  for (std::size_t i : MarkHits(posTouch)) {
    // The index comes from objChecks, which may be longer than CreateBots; a strip without an
    // animator still counts.
    if (i < CreateBots.size() && CreateBots[i]) CreateBots[i]->SetBool("isStart", true);
    Vibration::Vibrate(kHitVibrationMs);
    CountOne();
  }
}

void CheckWax::EndAction() {
  MatchFlags();
  // Flags, count and isFullDone are set together, so queries agree with the hidden strips.
  isCheckDone.assign(isCheckDone.size(), true);
  intCheck = static_cast<int>(BlobCount());
  isFullDone = true;
  for (const auto& strip : CreateBots)
    if (strip) strip->gameObject().SetActive(false);
}

bool CheckWax::Invoke(std::string_view operation) { return kOperations.Call(*this, operation); }

}  // namespace Tessel
