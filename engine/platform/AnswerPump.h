#pragma once

#include "engine/core/Component.h"

namespace Engine {

// Runs the world's worker answers that are due, once per frame in the update phase. The queue
// adds it to a hidden object that survives scene changes when it is first used.
class AnswerPump : public Component {
 protected:
  void Update() override;
};

}  // namespace Engine
