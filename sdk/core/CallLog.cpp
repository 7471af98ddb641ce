#include "sdk/core/CallLog.h"

#include "engine/core/World.h"
#include "engine/platform/DataFolder.h"
#include "engine/time/DeviceClock.h"
#include "sdk/core/SdkLog.h"
#include "sdk/core/Secrets.h"

namespace Sdk {

CallLog& CallLog::Current() { return Engine::World::Current().Subsystem<CallLog>(); }

std::filesystem::path CallLog::File() { return Engine::DataFolder::Get() / "sdk" / "calls.jsonl"; }

void CallLog::Call(std::string_view service, std::string_view name, nlohmann::json fields) {
  Add(service, "call", name, std::move(fields));
}

void CallLog::Callback(std::string_view service, std::string_view name, nlohmann::json fields) {
  Add(service, "callback", name, std::move(fields));
}

void CallLog::Add(std::string_view service, std::string_view kind, std::string_view name,
                  nlohmann::json fields) {
  nlohmann::json entry = nlohmann::json::object();
  entry["seq"] = nextSeq++;
  entry["time"] = Engine::World::HasCurrent() ? Engine::World::Current().time.unscaledTime : 0.0;
  entry["clock"] = Engine::DeviceClock::Now();
  entry["service"] = service;
  entry[std::string(kind)] = name;
  if (fields.is_object())
    for (auto& [key, value] : fields.items()) entry[key] = std::move(value);
  Secrets::Scrub(entry);
  WriteLine(entry);
  recent.push_back(std::move(entry));
  while (recent.size() > (out ? kKeptInMemory : kKeptWithoutFile)) recent.pop_front();
}

void CallLog::WriteLine(const nlohmann::json& entry) {
  if (!fileTried) {
    fileTried = true;
    const auto file = File();
    std::error_code error;
    std::filesystem::create_directories(file.parent_path(), error);
    out.open(file, std::ios::app | std::ios::binary);
    if (out) out.seekp(0, std::ios::end);
    if (out) fileStart = out.tellp();
    filePath = file;
    if (!out)
      SdkLog::Always(Engine::LogLevel::Warning, "cannot write the service call log " + file.string() +
                                                    "; calls are kept in memory only");
  }
  if (!out) return;
  out << entry.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
  out.flush();
  // A failed write leaves the file short of entries: from here on memory keeps the big window.
  if (!out) fileStart = -1;
}

std::vector<nlohmann::json> CallLog::EntriesAfter(std::string_view service, uint64_t after) const {
  std::vector<nlohmann::json> found;
  const bool inMemory = recent.empty() || recent.front()["seq"].get<uint64_t>() <= after + 1;
  if (inMemory || fileStart < 0) {
    for (const auto& entry : recent)
      if (entry["seq"].get<uint64_t>() > after && entry["service"] == service) found.push_back(entry);
    return found;
  }
  std::ifstream in(filePath, std::ios::binary);
  in.seekg(fileStart);
  std::string line;
  while (std::getline(in, line)) {
    auto entry = nlohmann::json::parse(line, nullptr, false);
    if (!entry.is_object() || !entry.contains("seq") || !entry["seq"].is_number_unsigned()) continue;
    if (entry["seq"].get<uint64_t>() > after && entry["service"] == service)
      found.push_back(std::move(entry));
  }
  return found;
}

std::vector<nlohmann::json> CallLog::Entries(std::string_view service) const {
  return EntriesAfter(service, 0);
}

std::vector<nlohmann::json> CallLog::TakeNew(std::string_view service) {
  auto it = takenUpTo.find(service);
  if (it == takenUpTo.end()) it = takenUpTo.emplace(std::string(service), 0).first;
  std::vector<nlohmann::json> fresh = EntriesAfter(service, it->second);
  if (!fresh.empty()) it->second = fresh.back()["seq"].get<uint64_t>();
  return fresh;
}

}  // namespace Sdk
