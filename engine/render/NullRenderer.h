#pragma once

#include <cstdint>

#include "engine/render/DrawList.h"

namespace Engine {

// Draws nothing; counts what it was given. For tests and simulator runs without screenshots.
class NullRenderer : public Renderer {
 public:
  void Render(const DrawList& list) override;

  uint64_t frames = 0;
  uint64_t quads = 0;  // totals over all frames
  uint64_t lines = 0;
  uint64_t texts = 0;
  size_t lastItemCount = 0;
};

}  // namespace Engine
