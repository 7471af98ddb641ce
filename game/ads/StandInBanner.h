#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace Tessel {

// What the player sees of the banner from the local stand-in SDK: a strip at the bottom of the
// screen, where the mediation controller places the banner, while the SDK has one on show. It
// follows the SDK each frame, so it goes when the facade hides the banner. The component sits
// on an object that stays active; `strip` is the part that shows.
class StandInBanner : public Engine::Component {
 public:
  Engine::Ref<Engine::GameObject> strip;

  bool IsShown() const { return strip && strip->activeSelf(); }

 protected:
  void Awake() override;
  void Update() override;
};

}  // namespace Tessel
