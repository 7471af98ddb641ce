#pragma once

#include <algorithm>
#include <nlohmann/json.hpp>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "content/levels/prefabs/ToolPrefabs.h"
#include "content/levels/rig/CharacterRig.h"
#include "content/levels/rig/ToolEntry.h"
#include "game/level/ToolTable.h"
#include "tests/game/tools/ToolTestWorld.h"

namespace Tessel::Testing {

// A level built from data: a character off the world origin (so art, local and world points all
// differ) and the tool prefabs filling the controller's fields in build order.
class PrefabTestWorld : public ToolTestWorld {
 public:
  static inline const Engine::ArtLibrary::Parameters kLook{
      {"skin", "#f6d2b8"}, {"skinShade", "#e0a98a"}, {"hair", "#7a4a2a"},       {"hairShade", "#4a2a18"},
      {"eyes", "#3f7fd0"}, {"outfit", "#ef5d9a"},    {"outfitShade", "#c93f7a"}};

  PrefabTestWorld()
      : rig(Content::CharacterRig::Create("Character", {0.5f, 1.5f, 0}, kLook)),
        tools(Engine::GameObject::Create("Tools")),
        context{rig, *controller, tools} {}

  // Builds the tool of a level entry through its field's prefab and puts it into the field.
  ActionBase& Build(const std::string& field, const std::string& json) {
    const Content::ToolPrefabs::Prefab* prefab = Content::ToolPrefabs::Find(field);
    if (!prefab) throw std::runtime_error("no prefab for " + field);
    ActionBase& tool = (*prefab)(context, Content::ToolEntry::FromJson(field, nlohmann::json::parse(json)));
    ToolTable::Named(field).Put(*controller, &tool);
    return tool;
  }

  // Building the entry is refused with an error that names the field and says `fault`.
  void ExpectRefused(const std::string& field, const std::string& json, const std::string& fault) {
    try {
      Build(field, json);
      ADD_FAILURE() << field << " was built from " << json;
    } catch (const std::runtime_error& e) {
      EXPECT_NE(std::string(e.what()).find(field), std::string::npos) << e.what();
      EXPECT_NE(std::string(e.what()).find(fault), std::string::npos) << e.what();
    }
  }

  // Plays step `step` as the autoplay bot does: whenever the tool takes touch and has targets,
  // the finger goes down on it, steers its working point onto the first target and lets go.
  // Returns the seconds from the frame in which the goal was reached to the frame in which the
  // step handed over; negative when either did not happen within `seconds`.
  double FollowTargets(ActionBase& tool, int step, double seconds) {
    constexpr float kStride = 0.3f;  // world units the finger moves a frame
    constexpr float kReach = 0.05f;
    double reachedAt = -1;
    double handedAt = -1;
    auto tick = [&](Engine::Input::PointerKind kind, Engine::Vector3 at) {
      world->input.Queue(kind, Screen(at));
      Run(frame);
      const double now = world->time.unscaledTime;
      if (reachedAt < 0 && tool.IsGoalReached()) reachedAt = now;
      if (handedAt < 0 && controller->numNow != step) handedAt = now;
    };
    const double until = world->time.unscaledTime + seconds;
    while (handedAt < 0 && world->time.unscaledTime < until) {
      Engine::Vector3 finger = tool.ObjectUpdate->position();
      const std::vector<Engine::Vector3> targets =
          tool.isStartUpdate ? tool.PendingTargets() : std::vector<Engine::Vector3>{};
      if (targets.empty()) {
        tick(Engine::Input::PointerKind::Move, finger);
        continue;
      }
      tick(Engine::Input::PointerKind::Down, finger);
      for (int i = 0; i < 120 && tool.isStartUpdate; ++i) {
        const Engine::Vector3 miss = targets[0] - tool.tranformCheck->position();
        const float length = Engine::Vector2::Distance({miss.x, miss.y}, {0, 0});
        if (length <= kReach) break;
        finger = finger + miss * std::min(1.0f, kStride / length);
        tick(Engine::Input::PointerKind::Move, finger);
      }
      tick(Engine::Input::PointerKind::Up, finger);
    }
    return reachedAt >= 0 && handedAt >= 0 ? handedAt - reachedAt : -1;
  }

  using ToolTestWorld::controller;
  Content::CharacterRig rig;
  Engine::GameObject& tools;
  Content::PrefabContext context;
};

// One unusable level entry of a prefab's table of refusals.
struct PrefabBadEntry {
  const char* name;
  const char* field;
  const char* entry;
  const char* fault;  // part of the message
};
inline void PrintTo(const PrefabBadEntry& c, std::ostream* os) { *os << c.name; }

}  // namespace Tessel::Testing
