#pragma once

#include <string_view>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "game/tools/hair/CheckBlobs.h"

namespace Tessel {

// The strips of a wax step: strip i is torn off (its animator's "isStart") when the finger comes
// within reach of its touch point objChecks[i], and counts at once.
class CheckWax : public CheckBlobs {
 public:
  // Set by designers.
  std::vector<Engine::Ref<Engine::Animator>> CreateBots;  // one per strip
  std::vector<Engine::Ref<Engine::Transform>> objChecks;  // the touch point of each strip

  void CheckFullPoints(Engine::Vector2 posTouch);
  // The resumed level: every strip off.
  void EndAction();

  bool Invoke(std::string_view operation) override;

 protected:
  std::size_t BlobCount() const override { return objChecks.size(); }
  const Engine::Transform* BlobAt(std::size_t i) const override { return objChecks[i].Get(); }
};

}  // namespace Tessel
