#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Tessel::UI::Shop {

class SkinChangerBlocky;

// A dressed blocky figure: the player's own avatar wears the stored equipment, any other figure
// is dressed at random, when it starts.
class Character : public Engine::Component {
 public:
  Engine::Ref<SkinChangerBlocky> skinCharacter;
  bool IsPlayer = false;  // set by designers on the player's avatar

  // Dresses every active avatar of the player again from the stored equipment.
  static void DressPlayers();

 protected:
  void Awake() override;
  void Start() override;
};

}  // namespace Tessel::UI::Shop
