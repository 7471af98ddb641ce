#pragma once

#include <string_view>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/tween/DesignerTween.h"
#include "game/tools/hair/CheckBlobs.h"

namespace Tessel {

class ActionShampoo;

// The foam blobs (or insects) of a shampoo step. A blob reacts by playing its tween when the
// bottle comes near; it counts only when that tween completes, so the step ends after the last
// foam has fully grown.
class CheckItemShampoo : public CheckBlobs {
 public:
  // Set by designers.
  Engine::Ref<ActionShampoo> actionShampoo;
  std::vector<Engine::Ref<Engine::DesignerTween>> CreateBots;  // one per blob
  bool isInsect = false;                                       // the blobs are insects rather than foam

  void CheckFullPoints(Engine::Vector2 posTouch);
  // Bound by designers to the completion of every blob tween.
  void CheckFullDone();
  // The resumed level: the foam stands on the hair, or the insects are gone.
  void EndAction();
  // The comb takes foam blob i away.
  void HideBlob(std::size_t i);
  void HideBlobs();

  bool Invoke(std::string_view operation) override;

  static void PlayBlob(Engine::DesignerTween& blob);

 protected:
  std::size_t BlobCount() const override { return CreateBots.size(); }
  const Engine::Transform* BlobAt(std::size_t i) const override;

 private:
  void PlayHitSound() const;
};

}  // namespace Tessel
