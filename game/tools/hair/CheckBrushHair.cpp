/*
 * Makes strands react to the comb. A hit strand plays its tween and the foam blob with the same
 * index is hidden; CheckFullDone, invoked by name, then counts one strand, so the step completes
 * by count and not by hits.
 */
#include "game/tools/hair/CheckBrushHair.h"

#include "engine/core/GameObject.h"
#include "game/audio/Vibration.h"
#include "game/tools/hair/CheckItemShampoo.h"

namespace Tessel {

namespace {
const Engine::OperationTable<CheckBrushHair> kOperations{
    {"CheckFullDone", &CheckBrushHair::CheckFullDone},
    {"EndAction", &CheckBrushHair::EndAction},
};
}  // namespace

const Engine::Transform* CheckBrushHair::BlobAt(std::size_t i) const {
  // The index is not checked here; the base class loops stay below BlobCount().
  const Engine::DesignerTween* strand = CreateBots[i].Get();
  return strand ? &strand->transform() : nullptr;
}

void CheckBrushHair::Comb(std::size_t i) {
  if (CreateBots[i]) CheckItemShampoo::PlayBlob(*CreateBots[i]);
  // Strand i clears blob i, so both lists must be in the same order.
  if (checkItemShampoo) checkItemShampoo->HideBlob(i);
}

void CheckBrushHair::CheckFullPoints(Engine::Vector2 posTouch) {
  for (std::size_t i : MarkHits(posTouch)) {
    Comb(i);
    Vibration::Vibrate(kHitVibrationMs);
  }
}

void CheckBrushHair::CheckFullDone() { CountOne(); }

// Combs the whole list without MarkHits, so no hit flags are set and nothing vibrates.
void CheckBrushHair::EndAction() {
  for (std::size_t i = 0; i < CreateBots.size(); ++i) Comb(i);
}

void CheckBrushHair::HideStrands() {
  for (const auto& strand : CreateBots)
    if (strand) strand->gameObject().SetActive(false);
}

bool CheckBrushHair::Invoke(std::string_view operation) { return kOperations.Call(*this, operation); }

}  // namespace Tessel
