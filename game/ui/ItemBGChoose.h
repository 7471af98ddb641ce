#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace Tessel::UI {

// One choice slot of a character photo: the objects of the items the slot can show, of which
// exactly one is on after TurnOn.
class ItemBGChoose : public Engine::Component {
 public:
  // Set by designers, in item order.
  std::vector<Engine::Ref<Engine::GameObject>> itemTurnOffOn;

  // An index outside the list leaves every item off and says so.
  void TurnOn(int numOn);
};

}  // namespace Tessel::UI
