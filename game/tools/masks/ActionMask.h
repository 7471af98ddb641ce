#pragma once

#include <string_view>

#include "engine/core/Ref.h"
#include "engine/tween/DesignerTween.h"
#include "game/tools/masks/ActionMaskOnly.h"

namespace Tessel {

// The face mask with its settling and lifting animation: once painted, the mask settles
// (maskTweenIn, whose completion the scene binds to ShowUIMask), the character relaxes, and when
// the time is over maskTweenOut plays; its completion (bound to DoneMask) ends the step.
class ActionMask : public ActionMaskOnly {
 public:
  // Set by designers.
  Engine::Ref<Engine::DesignerTween> maskTweenIn;
  Engine::Ref<Engine::DesignerTween> maskTweenOut;  // its object shows from the end of painting to the end

  void End() override;
  void DoneMask();

  bool Invoke(std::string_view operation) override;

 protected:
  void RelaxationOver() override;

 private:
  void Play(Engine::DesignerTween* tween, const char* name, void (ActionMask::*onComplete)());
};

}  // namespace Tessel
