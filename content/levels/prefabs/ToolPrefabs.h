#pragma once

#include <functional>
#include <string>

#include "content/levels/rig/CharacterRig.h"
#include "content/levels/rig/ToolEntry.h"

namespace Engine {
class GameObject;
}

namespace Tessel {
class ActionBase;
class LevelController;
}  // namespace Tessel

namespace Content {

// What a tool prefab builds into: the level's character, its controller (the fields of tools
// built earlier are already filled, so a comb can find the shampoo's blobs) and the object the
// level's tools hang under.
struct PrefabContext {
  const CharacterRig& rig;
  Tessel::LevelController& controller;
  Engine::GameObject& tools;
};

// The tool prefabs by the level controller field they fill. A prefab builds the whole tool
// (object, working point, companion checks, animations with their events, designer bindings)
// and returns its step; the level builder puts the step into the field. Each tool family's
// prefab file registers its kinds; the families are listed once, in ToolPrefabs.cpp, and are
// registered before the first lookup.
class ToolPrefabs {
 public:
  using Prefab = std::function<Tessel::ActionBase&(PrefabContext&, const ToolEntry&)>;

  // Registers (or replaces, for tests) the prefab of a field.
  static void Register(const std::string& field, Prefab prefab);
  // The prefab for a field, or null when none is registered.
  static const Prefab* Find(const std::string& field);
  // Takes a field's prefab out and returns it (empty when it had none), for tests of a level
  // whose field has no prefab.
  static Prefab Remove(const std::string& field);
};

}  // namespace Content
