#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace Engine {

class GameObject;

// Marks an object that came from the pool, and under which template it goes back.
class PoolMember : public Component {
 public:
  std::string templateName;
};

// Reuses objects made from templates instead of creating and destroying them per use.
class SimplePool {
 public:
  // An inactive pooled object of the template is reactivated at the position, else a new one
  // is instantiated; null (and a logged error) when the template does not exist.
  static GameObject* Spawn(const std::string& templateName, Vector3 position, GameObject* parent = nullptr);
  // Deactivates a pooled object for reuse; an object that did not come from a pool is destroyed.
  static void Despawn(GameObject* object);
  static void Preload(const std::string& templateName, int count);
  int InactiveCount(const std::string& templateName) const;

 private:
  std::map<std::string, std::vector<Ref<GameObject>>, std::less<>> inactive;
};

}  // namespace Engine
