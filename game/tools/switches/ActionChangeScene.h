#pragma once

#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/scratch/ScratchMask.h"

namespace Tessel {

// Swaps the view between steps (the whole mouth for the lower teeth and back): the step scripts
// enter it in play and again when a resumed level puts its steps back, so the masks of the new
// view start untouched every time it is shown.
class ActionChangeScene : public Engine::Component {
 public:
  // Set by designers.
  Engine::Ref<Engine::GameObject> sceneBefore;
  Engine::Ref<Engine::GameObject> sceneAfter;
  std::vector<Engine::Ref<Engine::ScratchMask>> scratchMasks;  // the new view's dirt

  // Shows the new view, hides the old one and puts every mask of the new view back whole.
  void Enter();

  bool Invoke(std::string_view operation) override;
};

}  // namespace Tessel
