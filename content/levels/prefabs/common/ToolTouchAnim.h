#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/level/ActionBase.h"

namespace Content {

// Tells a tool's animator whether the tool is being worked: the boolean "isTouch" is true while
// the step takes touch and the finger holds the tool, so its work loop (a sponge squishing, a
// brush wiggling, with the loop's sound and vibration events) plays only then.
class ToolTouchAnim : public Engine::Component {
 public:
  static constexpr const char* kParameter = "isTouch";

  Engine::Ref<Tessel::ActionBase> tool;

 protected:
  void OnEnable() override;
  void LateUpdate() override;

 private:
  bool shown = false;  // the value last handed to the animator
};

}  // namespace Content
