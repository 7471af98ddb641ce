/*
 * Puts a tween on either side of the relaxation. End plays the first, which leads to ShowUIMask;
 * when the time is up, RelaxationOver plays the second, which leads to DoneMask and the next
 * level.
 */
#include "game/tools/masks/ActionMask.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/tools/common/ToolScreens.h"

namespace Tessel {

namespace {

const Engine::OperationTable<ActionMask> kOperations{{"DoneMask", &ActionMask::DoneMask}};

}  // namespace

// Without its tween the step would wait for ever; it goes on as if the tween had completed.
void ActionMask::Play(Engine::DesignerTween* tween, const char* name, void (ActionMask::*onComplete)()) {
  if (tween) {
    // The completion bound in the scene calls the next stage; calling onComplete here as well
    // would run it twice.
    tween->DOPlay();
    return;
  }
  Engine::Log::Warning("ActionMask " + gameObject().name + ": no " + name + "; going on without it");
  (this->*onComplete)();
}

void ActionMask::End() {
  FinishPainting();
  if (Engine::DesignerTween* out = maskTweenOut.Get()) out->gameObject().SetActive(true);
  Play(maskTweenIn.Get(), "maskTweenIn", &ActionMask::ShowUIMask);
}

void ActionMask::RelaxationOver() {
  StopToolSound();
  ToolScreens::ShowMaskRest(false);
  Play(maskTweenOut.Get(), "maskTweenOut", &ActionMask::DoneMask);
}

void ActionMask::DoneMask() {
  NextLevel();
  if (Engine::DesignerTween* out = maskTweenOut.Get()) out->gameObject().SetActive(false);
}

bool ActionMask::Invoke(std::string_view operation) {
  // Names this table lacks, such as ShowUIMask and End, are looked up by the base classes.
  return kOperations.Call(*this, operation) || ActionMaskOnly::Invoke(operation);
}

}  // namespace Tessel
