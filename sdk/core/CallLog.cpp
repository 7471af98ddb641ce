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
  if (recent.size() > kKeptInMemory) recent.pop_front();
}

void CallLog::WriteLine(const nlohmann::json& entry) {
  if (!fileTried) {
    fileTried = true;
    const auto file = File();
    std::error_code error;
    std::filesystem::create_directories(file.parent_path(), error);
    out.open(file, std::ios::app | std::ios::binary);
    if (!out)
      SdkLog::Always(Engine::LogLevel::Warning, "cannot write the service call log " + file.string() +
                                                    "; calls are kept in memory only");
  }
  if (!out) return;
  out << entry.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
  out.flush();
}

std::vector<nlohmann::json> CallLog::Entries(std::string_view service) const {
  std::vector<nlohmann::json> found;
  for (const auto& entry : recent)
    if (entry["service"] == service) found.push_back(entry);
  return found;
}

std::vector<nlohmann::json> CallLog::TakeNew(std::string_view service) {
  auto it = takenUpTo.find(service);
  if (it == takenUpTo.end()) it = takenUpTo.emplace(std::string(service), 0).first;
  std::vector<nlohmann::json> fresh;
  for (const auto& entry : recent)
    if (entry["service"] == service && entry["seq"].get<uint64_t>() > it->second) fresh.push_back(entry);
  if (!fresh.empty()) it->second = fresh.back()["seq"].get<uint64_t>();
  return fresh;
}

}  // namespace Sdk
