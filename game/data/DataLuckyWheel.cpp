#include "game/data/DataLuckyWheel.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"

namespace Tessel {

int DataLuckyWheel::GetIdLuckyWheel() const {
  if (ListDataRewrds.empty()) {
    Engine::Log::Error("DataLuckyWheel has no slots to draw from");
    return -1;
  }
  return Engine::Random::Range(0, static_cast<int>(ListDataRewrds.size()));
}

}  // namespace Tessel
