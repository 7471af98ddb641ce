#pragma once

#include <string>
#include <vector>

#include "content/levels/LevelData.h"
#include "content/levels/rig/CharacterRig.h"
#include "engine/core/Ref.h"

namespace Engine {
class GameObject;
class Scene;
}  // namespace Engine

namespace Tessel {
class EndAction;
class LevelController;
class LevelConversation;
class LevelManager;
}  // namespace Tessel

namespace Content {

// Builds one level scene from its data: the room behind it, the character with its base
// layers, the level controller with every tool made by the tool prefab of its field (in the
// fields' build order), the conversation, the level manager that hands the level to the game
// manager when the scene starts, and the finale with the finished and upgraded looks.
class LevelScene {
 public:
  static constexpr const char* kCharacterLayer = CharacterRig::kLayer;
  static constexpr const char* kToolLayer = "Tool";
  static constexpr float kBackdropPixelsPerUnit = 96;

  struct Built {
    CharacterRig rig;  // the character as played (the finale's objMain)
    Engine::Ref<Tessel::LevelController> controller;
    Engine::Ref<Tessel::LevelConversation> conversation;
    Engine::Ref<Tessel::LevelManager> manager;
    Engine::Ref<Tessel::EndAction> endAction;
    // What could not be built, each naming the tool field ("no tool prefab for 'actionEyeDrop'").
    // The rest of the level is built all the same.
    std::vector<std::string> errors;
  };

  // Builds the level into the scene being built.
  static Built Build(const LevelData& data);
  // Builds the level, or, when a step of it cannot be finished by a finger on the screen
  // (StepReach), logs the faults naming the file, takes back what it built and builds the empty
  // level in its place; false then.
  static bool BuildPlayable(const LevelData& data);
  // The scene table's builder for content/levels/data/<name>.json. A file that cannot be read,
  // or one refused by BuildPlayable, builds an empty level (a level manager without tools) that
  // the player can leave, and the fault is logged; so is every build error.
  static void BuildScene(const std::string& name);
  // The scene table's name of the level scene of content/levels/data/<name>.json.
  static std::string SceneName(const std::string& name) { return "Level_" + name; }
};

}  // namespace Content
