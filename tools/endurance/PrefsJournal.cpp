/*
 * Replays the preference writes of a trace onto the starting values and compares the outcome with
 * what a store holds. A start record waits in `underWay` and reaches `saved` only when its
 * `committed` line arrives; `failed` drops it. Check then accepts `saved`, or `saved` with the
 * pending record applied in full. Lines must therefore be read in trace order, before Check.
 */
#include "tools/endurance/PrefsJournal.h"

#include <set>

#include "app/host/StateReport.h"

namespace Tools {

namespace {

// A missing key gives a bare nothing, while a stored string of that word is dumped with its
// quotes, so the two stay apart.
std::string Shown(const PrefsJournal::Values& values, const std::string& key) {
  const auto found = values.find(key);
  return found == values.end() ? "nothing" : found->second.dump();
}

// The same text for the same values, kinds included (5 and 5.0 differ, NaN reads as null).
std::string Canonical(const PrefsJournal::Values& values) { return nlohmann::json(values).dump(); }

}  // namespace

PrefsJournal::PrefsJournal(Values start) : saved(std::move(start)) {}

bool PrefsJournal::Read(const nlohmann::json& line) {
  if (!line.is_object() || line.value("event", "") != "prefs_write") return true;
  const nlohmann::json& value = line.value("value", nlohmann::json());
  if (!value.is_object() || !value.contains("stage")) return false;
  const std::string stage = value["stage"].is_string() ? value["stage"].get<std::string>() : "";
  if (stage == "starting") {
    // Writes run one at a time on the main thread: a new start means the last one never ended.
    if (underWay) return false;
    underWay = value;
    return true;
  }
  if ((stage != "committed" && stage != "failed") || !underWay) return false;
  // A failed write leaves `saved` alone and still counts as understood; a committed one does so
  // only if its record can be applied.
  const bool applied = stage == "failed" || Apply(*underWay, saved);
  if (stage == "committed") ++committed;
  underWay.reset();
  return applied;
}

// Deletions come before sets, so a key both deleted and set keeps the new value. With deletes_all,
// coins 1 and name a, followed by a set of level 2, end as level 2 alone.
bool PrefsJournal::Apply(const nlohmann::json& record, Values& values) {
  const auto set = record.find("set");
  const auto deleted = record.find("deleted");
  if (set == record.end() || !set->is_object() || deleted == record.end() || !deleted->is_array())
    return false;
  if (record.value("deletes_all", false)) values.clear();
  for (const auto& key : *deleted) {
    if (!key.is_string()) return false;
    values.erase(key.get<std::string>());
  }
  for (const auto& [key, value] : set->items()) values[key] = value;
  return true;
}

std::vector<std::string> PrefsJournal::Check(const Values& found) const {
  if (Canonical(found) == Canonical(saved)) return {};
  if (underWay) {
    Values after = saved;
    if (Apply(*underWay, after) && Canonical(found) == Canonical(after)) return {};
  }
  // Keys from both sides, so a value that vanished and one that no write explains are both
  // reported.
  std::set<std::string> keys;
  for (const auto& entry : saved) keys.insert(entry.first);
  for (const auto& entry : found) keys.insert(entry.first);
  std::vector<std::string> differences;
  for (const std::string& key : keys) {
    const std::string expected = Shown(saved, key);
    const std::string got = Shown(found, key);
    if (expected != got) differences.push_back("'" + key + "': committed " + expected + ", found " + got);
  }
  if (differences.empty()) differences.push_back("the values differ in kind from those committed");
  // Added to the last line instead of as a new one, so the pending write is not counted as a
  // further difference.
  if (underWay) differences.back() += " (the write under way: " + underWay->dump() + ")";
  return differences;
}

PrefsJournal::Values PrefsJournal::ValuesOf(const std::vector<Engine::PreferenceStore::Entry>& entries) {
  // Through the trace's own text, so both sides read floats, NaN and numbers alike.
  const nlohmann::json written = nlohmann::json::parse(Host::StateReport::EntriesJson(entries).dump());
  Values values;
  for (const auto& [key, value] : written.items()) values[key] = value;
  return values;
}

}  // namespace Tools
