#include "app/host/StateReport.h"

namespace Host {

namespace {
StateReport::Section& GameSection() {
  static StateReport::Section section;
  return section;
}
StateReport::Section& CallsSection() {
  static StateReport::Section section;
  return section;
}
}  // namespace

void StateReport::SetGameSection(Section section) { GameSection() = std::move(section); }
void StateReport::SetCallsSection(Section section) { CallsSection() = std::move(section); }

nlohmann::json StateReport::PrefsJson(const Engine::PreferenceStore& prefs) {
  return EntriesJson(prefs.All());
}

nlohmann::json StateReport::EntriesJson(const std::vector<Engine::PreferenceStore::Entry>& entries) {
  nlohmann::json out = nlohmann::json::object();
  for (const auto& e : entries) std::visit([&](const auto& v) { out[e.key] = v; }, e.value);
  return out;
}

nlohmann::json StateReport::Build(Engine::World& world, const Engine::PreferenceStore& prefs,
                                  bool takeCalls) {
  nlohmann::json j;
  j["loaded_scenes"] = nlohmann::json::array();
  for (Engine::Scene* s : world.LoadedScenes())
    j["loaded_scenes"].push_back({{"build_index", s->buildIndex}, {"name", s->name}});
  j["game_state"] = nullptr;
  j["screens"] = nlohmann::json::array();
  j["level"] = nullptr;
  j["coins"] = 0;
  j["prefs"] = PrefsJson(prefs);
  j["ads"] = nlohmann::json::array();
  j["analytics"] = nlohmann::json::array();
  j["time_scale"] = world.time.timeScale;
  // The simulator's clock: frame time since boot, the same seconds `wait` counts.
  j["game_time"] = world.time.unscaledTime;
  j["tool"] = nullptr;
  j["audio"] = nullptr;
  j["promotion"] = nlohmann::json::array();
  if (GameSection()) GameSection()(world, j);
  if (takeCalls && CallsSection()) CallsSection()(world, j);
  return j;
}

}  // namespace Host
