#pragma once

#include <cstdint>
#include <deque>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace Sdk {

// What the stand-ins were asked and what they answered, one JSON object a line in
// <data folder>/sdk/calls.jsonl (flushed per line, so a killed run keeps it) and the latest
// entries in memory for the simulator's report. Secrets are scrubbed before anything is kept.
// Each entry: {"seq", "time" (unscaled game seconds), "clock" (device clock), "service", and
// "call" or "callback" with the operation's name, then the operation's own fields}.
class CallLog {
 public:
  static CallLog& Current();  // the current world's log
  static std::filesystem::path File();

  void Call(std::string_view service, std::string_view name,
            nlohmann::json fields = nlohmann::json::object());
  void Callback(std::string_view service, std::string_view name,
                nlohmann::json fields = nlohmann::json::object());

  const std::deque<nlohmann::json>& Entries() const { return recent; }
  std::vector<nlohmann::json> Entries(std::string_view service) const;
  // The service's entries since the last TakeNew for it.
  std::vector<nlohmann::json> TakeNew(std::string_view service);

  static constexpr size_t kKeptInMemory = 10000;

 private:
  void Add(std::string_view service, std::string_view kind, std::string_view name, nlohmann::json fields);
  void WriteLine(const nlohmann::json& entry);

  std::deque<nlohmann::json> recent;
  std::map<std::string, uint64_t, std::less<>> takenUpTo;
  uint64_t nextSeq = 1;
  std::ofstream out;
  bool fileTried = false;
};

}  // namespace Sdk
