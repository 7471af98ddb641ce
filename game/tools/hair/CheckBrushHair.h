#pragma once

#include <string_view>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/tween/DesignerTween.h"
#include "game/tools/hair/CheckBlobs.h"

namespace Tessel {

class CheckItemShampoo;

// The strands of a comb step. Strand i combs out foam blob i of the shampoo step before, so the
// shampoo's blob list must be at least as long as this one. A strand counts when its tween
// completes.
class CheckBrushHair : public CheckBlobs {
 public:
  // Set by designers.
  Engine::Ref<CheckItemShampoo> checkItemShampoo;
  std::vector<Engine::Ref<Engine::DesignerTween>> CreateBots;  // one per strand

  void CheckFullPoints(Engine::Vector2 posTouch);
  // Bound by designers to the completion of every strand tween.
  void CheckFullDone();
  // The resumed level: every strand combed, every foam blob gone.
  void EndAction();
  // The combed streaks gone from the hair.
  void HideStrands();

  bool Invoke(std::string_view operation) override;

 protected:
  std::size_t BlobCount() const override { return CreateBots.size(); }
  const Engine::Transform* BlobAt(std::size_t i) const override;

 private:
  void Comb(std::size_t i);
};

}  // namespace Tessel
