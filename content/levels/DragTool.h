#pragma once

#include "engine/core/Component.h"
#include "engine/scratch/ScratchMask.h"

namespace Content {

// The test level's tool: follows the finger while it is held (at the grab offset) and wipes
// the masks it is given with its tip, then glides home when let go. The game's own tools
// replace it when the level scenes arrive.
class DragTool : public Engine::Component {
 public:
  std::vector<Engine::ScratchMask*> masks;
  Engine::Vector3 home;

 protected:
  void Start() override;
  void Update() override;

 private:
  bool dragging = false;
  Engine::Vector3 grabOffset;
};

}  // namespace Content
