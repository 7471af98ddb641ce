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
// <data folder>/sdk/calls.jsonl (flushed per line, so a killed run keeps it), with only the
// latest few entries in memory, so a long play stays flat; older ones are read back from the
// file when asked for. Without a file the memory keeps a larger window instead. Secrets are scrubbed before
// anything is kept. Each entry: {"seq", "time" (unscaled game seconds), "clock" (device clock), "service",
// and "call" or "callback" with the operation's name, then the operation's own fields}.
class CallLog {
 public:
  static CallLog& Current();  // the current world's log
  static std::filesystem::path File();

  void Call(std::string_view service, std::string_view name,
            nlohmann::json fields = nlohmann::json::object());
  void Callback(std::string_view service, std::string_view name,
                nlohmann::json fields = nlohmann::json::object());

  // Every entry of this log for the service, oldest first.
  std::vector<nlohmann::json> Entries(std::string_view service) const;
  // The service's entries since the last TakeNew for it.
  std::vector<nlohmann::json> TakeNew(std::string_view service);
  // The latest entries, the ones kept in memory.
  const std::deque<nlohmann::json>& Recent() const { return recent; }

  static constexpr size_t kKeptInMemory = 64;
  static constexpr size_t kKeptWithoutFile = 10000;

 private:
  void Add(std::string_view service, std::string_view kind, std::string_view name, nlohmann::json fields);
  void WriteLine(const nlohmann::json& entry);
  // The service's entries with a sequence number above `after`, from memory when it still holds
  // them all, else from this log's part of the file.
  std::vector<nlohmann::json> EntriesAfter(std::string_view service, uint64_t after) const;

  std::deque<nlohmann::json> recent;
  std::filesystem::path filePath;
  std::streampos fileStart = -1;  // where this log's lines begin in the file (it may hold older runs')
  std::map<std::string, uint64_t, std::less<>> takenUpTo;
  uint64_t nextSeq = 1;
  std::ofstream out;
  bool fileTried = false;
};

}  // namespace Sdk
