#pragma once

#include <cstddef>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"

namespace Tessel {

// Base of the hair steps' companion sets: blobs (foam, strands, dirt) that react once when the
// tool tip comes within reach. Subclasses say where each blob is and how it reacts.
class CheckBlobs : public Engine::Component {
 public:
  static constexpr long kHitVibrationMs = 50;

  // Set by designers.
  float distanceCheck = 0.5f;  // world units; a blob exactly this far away counts

  // State: one flag per blob, the blobs counted, and whether all are.
  std::vector<bool> isCheckDone;
  int intCheck = 0;
  bool isFullDone = false;

  bool IsHit(std::size_t i) const { return i < isCheckDone.size() && isCheckDone[i]; }
  // World places of the blobs not hit yet, in list order.
  std::vector<Engine::Vector3> PendingPoints() const;

 protected:
  void Awake() override { MatchFlags(); }

  virtual std::size_t BlobCount() const = 0;
  // Null for a blob deleted from the scene; it is never hit.
  virtual const Engine::Transform* BlobAt(std::size_t i) const = 0;

  // Marks every blob not yet hit within reach of posTouch (x, y), in list order, and returns them.
  std::vector<std::size_t> MarkHits(Engine::Vector2 posTouch);
  // Counts one reacted blob; sets isFullDone once every blob has been counted.
  void CountOne();
  void MatchFlags();
};

}  // namespace Tessel
