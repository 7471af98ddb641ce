#pragma once

#include <string_view>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/render/SpriteRenderer.h"
#include "game/tools/hair/CheckBlobs.h"

namespace Tessel {

// The blobs a rinse washes off. A blob counts the moment the water reaches it; it then drifts
// aside and fades out on its own.
class CheckWashHair : public CheckBlobs {
 public:
  static constexpr float kRinseSeconds = 1.5f;
  static constexpr float kDriftX = -1;

  // Set by designers.
  std::vector<Engine::Ref<Engine::SpriteRenderer>> CreateBots;  // one per blob

  void CheckFullPoints(Engine::Vector2 posTouch);
  // The resumed level: every blob is gone.
  void EndAction();

  bool Invoke(std::string_view operation) override;

 protected:
  std::size_t BlobCount() const override { return CreateBots.size(); }
  const Engine::Transform* BlobAt(std::size_t i) const override;

 private:
  static void RinseOff(Engine::SpriteRenderer& blob);
};

}  // namespace Tessel
