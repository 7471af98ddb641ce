// The player's level record as stored under "DataLevel": any text is either refused with a
// reason or gives a record that writes back to the same text and can be played on.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/World.h"
#include "fuzz/FuzzSupport.h"
#include "game/data/LevelConstraint.h"
#include "game/data/TesselDataLevel.h"

namespace {

using Tessel::TesselDataLevel;

constexpr int sceneCount = 6;  // start-up, main, then the levels from build index 2

// A build whose one category has its levels from index 2 to the end.
std::shared_ptr<Tessel::LevelConstraint> Constraint() {
  auto constraint = std::make_shared<Tessel::LevelConstraint>();
  constraint->startIndexes = {2};
  return constraint;
}

void CheckRoundTrip(const TesselDataLevel& record) {
  const std::string written = record.ToJson();
  std::string error;
  const auto reread = TesselDataLevel::FromJson(written, error);
  Fuzz::Check(reread != nullptr, "a record reads back what it wrote");
  Fuzz::Check(reread->ToJson() == written, "writing a record twice gives the same text");
}

// The game's use of a record just loaded: where to go, then a win.
void Play(TesselDataLevel& record) {
  record.SetLevelConstraint(Constraint());
  record.GetBuildIndex();
  record.IncreaseLevel();
  record.GetBuildIndex();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  Fuzz::SilenceLog();
  static Engine::World world;
  world.SetSceneTable(std::vector<Engine::SceneEntry>(sceneCount, Engine::SceneEntry{"scene", nullptr}));
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::string error;
  const auto record = TesselDataLevel::FromJson(text, error);
  if (!record) {
    Fuzz::Check(!error.empty(), "a refused record says why");
    return 0;
  }
  CheckRoundTrip(*record);
  Play(*record);
  return 0;
}
