#pragma once

#include <functional>
#include <nlohmann/json.hpp>

#include "engine/core/World.h"
#include "engine/prefs/PreferenceStore.h"

namespace Host {

// The simulator's `state` line: one JSON object with loaded_scenes, game_state, screens, level,
// coins, prefs, ads, analytics, time_scale, game_time, tool, audio and promotion. The engine fills what it knows; the
// game adds its own section through a hook so the host does not depend on game internals.
class StateReport {
 public:
  using Section = std::function<void(Engine::World&, nlohmann::json&)>;
  static void SetGameSection(Section section);
  // Fills "ads" and "analytics" with the calls made since it last ran; only the state command
  // takes them, so traces and other readers leave them for it.
  static void SetCallsSection(Section section);
  static nlohmann::json Build(Engine::World& world, const Engine::PreferenceStore& prefs,
                              bool takeCalls = true);
  static nlohmann::json PrefsJson(const Engine::PreferenceStore& prefs);
  // Key to value, each value as its own JSON kind (integer, float, text).
  static nlohmann::json EntriesJson(const std::vector<Engine::PreferenceStore::Entry>& entries);
};

}  // namespace Host
