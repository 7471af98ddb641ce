#include "engine/scene/SimplePool.h"

#include "engine/core/World.h"

namespace Engine {

GameObject* SimplePool::Spawn(const std::string& templateName, Vector3 position, GameObject* parent) {
  World& world = World::Current();
  auto& free = world.Pool().inactive[templateName];
  while (!free.empty()) {
    GameObject* reused = free.back().Get();
    free.pop_back();
    if (!reused || reused->IsPendingDestroy()) continue;  // its scene went away
    if (parent && reused->parent() != parent) reused->SetParent(parent, false);
    reused->transform().SetPosition(position);
    reused->SetActive(true);
    return reused;
  }
  GameObject* made = world.Instantiate(templateName, parent);
  if (!made) return nullptr;
  made->AddComponent<PoolMember>().templateName = templateName;
  made->transform().SetPosition(position);
  return made;
}

void SimplePool::Despawn(GameObject* object) {
  if (!object || !object->IsAlive()) return;
  World& world = World::Current();
  auto* member = object->GetComponent<PoolMember>();
  if (!member) {
    world.Destroy(object);
    return;
  }
  if (!object->activeSelf()) return;  // already back in the pool
  object->SetActive(false);
  world.Pool().inactive[member->templateName].emplace_back(object);
}

void SimplePool::Preload(const std::string& templateName, int count) {
  std::vector<GameObject*> made;
  for (int i = 0; i < count; ++i)
    if (GameObject* g = Spawn(templateName, {})) made.push_back(g);
  for (GameObject* g : made) Despawn(g);
}

int SimplePool::InactiveCount(const std::string& templateName) const {
  auto it = inactive.find(templateName);
  if (it == inactive.end()) return 0;
  int n = 0;
  for (auto& r : it->second)
    if (r) ++n;
  return n;
}

}  // namespace Engine
