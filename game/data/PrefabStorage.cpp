#include "game/data/PrefabStorage.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace Tessel {

PrefabStorage* PrefabStorage::instance = nullptr;

PrefabStorage* PrefabStorage::Instance() {
  if (instance || !Engine::World::HasCurrent()) return instance;
  Engine::World& world = Engine::World::Current();
  auto found = world.FindObjectsOfType<PrefabStorage>();
  while (found.size() > 1) {
    Engine::Log::Warning("There shouldn't be more than one PrefabStorage!");
    world.Destroy(found.back());
    found.pop_back();
  }
  if (!found.empty()) instance = found.front();
  return instance;
}

PrefabStorage::~PrefabStorage() {
  if (instance == this) instance = nullptr;
}

void PrefabStorage::Awake() { instance = this; }

void PrefabStorage::OnDestroy() {
  if (instance == this) instance = nullptr;
}

}  // namespace Tessel
