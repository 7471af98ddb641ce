#include "game/tools/hair/CheckWashHair.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "game/audio/Vibration.h"

namespace Tessel {

namespace {
const Engine::OperationTable<CheckWashHair> kOperations{{"EndAction", &CheckWashHair::EndAction}};
}  // namespace

const Engine::Transform* CheckWashHair::BlobAt(std::size_t i) const {
  const Engine::SpriteRenderer* blob = CreateBots[i].Get();
  return blob ? &blob->transform() : nullptr;
}

void CheckWashHair::CheckFullPoints(Engine::Vector2 posTouch) {
  for (std::size_t i : MarkHits(posTouch)) {
    RinseOff(*CreateBots[i]);
    Vibration::Vibrate(kHitVibrationMs);
    CountOne();
  }
}

// The drift target is one unit left of the blob's world position, applied as its local
// position; the blobs hang at the root of the character, so the two agree.
void CheckWashHair::RinseOff(Engine::SpriteRenderer& blob) {
  Engine::Transform& at = blob.transform();
  const Engine::Vector3 world = at.position();
  Engine::Tweens::LocalMove(at, {world.x + kDriftX, world.y, 0}, kRinseSeconds).SetLink(blob);
  Engine::Tweens::Fade(blob, 0, kRinseSeconds)
      .SetLink(blob)
      .OnComplete([renderer = Engine::Ref<Engine::SpriteRenderer>(&blob)] {
        if (renderer) renderer->gameObject().SetActive(false);
      });
}

void CheckWashHair::EndAction() {
  for (const auto& blob : CreateBots)
    if (blob) blob->gameObject().SetActive(false);
}

bool CheckWashHair::Invoke(std::string_view operation) { return kOperations.Call(*this, operation); }

}  // namespace Tessel
