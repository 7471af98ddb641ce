#pragma once

#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/prefs/PreferenceStore.h"

namespace Tools {

// What the preference file must hold after a kill, told by the simulator's trace lines of
// preference writes: every committed value, or those with the one write that was under way.
class PrefsJournal {
 public:
  // Key to value, each value in its JSON kind as the trace writes it.
  using Values = std::map<std::string, nlohmann::json>;

  // Starts from what the file held when the traced run began.
  explicit PrefsJournal(Values start = {});

  // Takes one trace line; lines about anything else are passed over. Answers false for a
  // preference line it cannot make sense of.
  bool Read(const nlohmann::json& line);
  // One line per value that differs from what was committed; none when the file holds the
  // committed values, or those and the whole of the write under way (never half of it).
  std::vector<std::string> Check(const Values& found) const;
  int Committed() const { return committed; }

  // The values of a store as the trace would write them.
  static Values ValuesOf(const std::vector<Engine::PreferenceStore::Entry>& entries);

 private:
  static bool Apply(const nlohmann::json& record, Values& values);

  Values saved;
  std::optional<nlohmann::json> underWay;  // the record of a write started and not yet ended
  int committed = 0;
};

}  // namespace Tools
