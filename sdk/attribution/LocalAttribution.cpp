#include "sdk/attribution/LocalAttribution.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <fstream>

#include "engine/core/Random.h"
#include "engine/platform/DataFolder.h"
#include "engine/time/DeviceClock.h"
#include "sdk/core/SdkLog.h"

namespace Sdk {

namespace {

constexpr size_t kTimeDigits = 13, kRandomDigits = 19;

std::filesystem::path IdFile() { return Engine::DataFolder::Get() / "sdk" / "attribution_id"; }

bool Digits(const std::string& text, size_t from, size_t count) {
  return std::all_of(text.begin() + from, text.begin() + from + count,
                     [](unsigned char c) { return std::isdigit(c); });
}

std::string MakeId() {
  std::string millis = std::to_string(Engine::DeviceClock::Now() * 1000 + Engine::Random::Range(0, 1000));
  millis = std::string(kTimeDigits - std::min(kTimeDigits, millis.size()), '0') + millis;
  std::string tail;
  for (size_t i = 0; i < kRandomDigits; ++i)
    tail += static_cast<char>('0' + Engine::Random::Range(i == 0 ? 1 : 0, 10));
  return millis.substr(millis.size() - kTimeDigits) + "-" + tail;
}

bool IsCurrencyForm(const std::string& currency) {
  return currency.size() == 3 &&
         std::all_of(currency.begin(), currency.end(), [](unsigned char c) { return c >= 'A' && c <= 'Z'; });
}

}  // namespace

LocalAttribution::LocalAttribution() : StandIn("attribution") {}

bool LocalAttribution::IsDeviceIdForm(const std::string& text) {
  return text.size() == kTimeDigits + 1 + kRandomDigits && Digits(text, 0, kTimeDigits) &&
         text[kTimeDigits] == '-' && Digits(text, kTimeDigits + 1, kRandomDigits);
}

std::string LocalAttribution::DeviceId() {
  if (id.empty()) id = LoadOrMakeId();
  RecordCall("DeviceId", {{"id", id}});
  return id;
}

std::string LocalAttribution::LoadOrMakeId() {
  const auto file = IdFile();
  std::string stored;
  if (std::ifstream in(file); in && std::getline(in, stored) && IsDeviceIdForm(stored)) return stored;
  if (!stored.empty())
    SdkLog::Always(Engine::LogLevel::Warning,
                   "attribution: " + file.string() + " does not hold an identifier; a new one is made");
  const std::string made = MakeId();
  std::error_code error;
  std::filesystem::create_directories(file.parent_path(), error);
  std::ofstream out(file, std::ios::trunc);
  out << made << '\n';
  if (!out)
    SdkLog::Always(Engine::LogLevel::Warning, "attribution: cannot store the identifier in " + file.string() +
                                                  "; it lasts this run only");
  return made;
}

void LocalAttribution::LogEvent(const std::string& name, const std::map<std::string, std::string>& values) {
  RecordCall("LogEvent", {{"name", name}, {"values", values}, {"accepted", !name.empty()}});
  if (name.empty()) SdkLog::Warning("attribution: an event without a name was dropped");
}

void LocalAttribution::LogAdRevenue(const AdRevenueRecord& record) {
  const bool accepted = std::isfinite(record.revenue) && record.revenue >= 0 &&
                        IsCurrencyForm(record.currency) && !record.monetizationNetwork.empty();
  RecordCall("LogAdRevenue", {{"monetization_network", record.monetizationNetwork},
                              {"mediation_network", MediationNetworkName(record.mediationNetwork)},
                              {"revenue", std::isfinite(record.revenue) ? record.revenue : 0.0},
                              {"currency", record.currency},
                              {"parameters", record.additionalParameters},
                              {"accepted", accepted}});
  if (!accepted)
    SdkLog::Warning("attribution: an ad-revenue record with network '" + record.monetizationNetwork +
                    "', revenue " + std::to_string(record.revenue) + " " + record.currency + " was dropped");
}

}  // namespace Sdk
