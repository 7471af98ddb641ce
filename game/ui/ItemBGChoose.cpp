#include "game/ui/ItemBGChoose.h"

#include <string>

#include "engine/core/Log.h"

namespace Tessel::UI {

void ItemBGChoose::TurnOn(int numOn) {
  for (const auto& item : itemTurnOffOn)
    if (Engine::GameObject* object = item.Get()) object->SetActive(false);
  const bool inRange = numOn >= 0 && numOn < static_cast<int>(itemTurnOffOn.size());
  Engine::GameObject* chosen = inRange ? itemTurnOffOn[numOn].Get() : nullptr;
  if (!chosen) {
    Engine::Log::Warning("ItemBGChoose " + gameObject().name + ": no item " + std::to_string(numOn));
    return;
  }
  chosen->SetActive(true);
}

}  // namespace Tessel::UI
