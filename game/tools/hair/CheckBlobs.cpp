/*
 * Keeps hitting and counting apart. MarkHits flags the blobs in reach at once and returns their
 * indices for the subclass to react to, while CountOne is called separately for each reaction, so
 * isFullDone can come later than the last hit.
 */
#include "game/tools/hair/CheckBlobs.h"

namespace Tessel {

void CheckBlobs::MatchFlags() {
  if (isCheckDone.size() != BlobCount()) isCheckDone.resize(BlobCount(), false);
}

std::vector<std::size_t> CheckBlobs::MarkHits(Engine::Vector2 posTouch) {
  MatchFlags();
  std::vector<std::size_t> hits;
  for (std::size_t i = 0; i < BlobCount(); ++i) {
    // A flagged blob is skipped, so holding the tip over it does not start its reaction again.
    if (isCheckDone[i]) continue;
    const Engine::Transform* blob = BlobAt(i);
    if (!blob || Engine::Vector2::Distance(blob->position(), posTouch) > distanceCheck) continue;
    isCheckDone[i] = true;
    hits.push_back(i);
  }
  return hits;
}

void CheckBlobs::CountOne() {
  ++intCheck;
  if (intCheck >= static_cast<int>(BlobCount())) isFullDone = true;
}

std::vector<Engine::Vector3> CheckBlobs::PendingPoints() const {
  std::vector<Engine::Vector3> pending;
  for (std::size_t i = 0; i < BlobCount(); ++i)
    if (const Engine::Transform* blob = BlobAt(i); blob && !IsHit(i)) pending.push_back(blob->position());
  return pending;
}

}  // namespace Tessel
