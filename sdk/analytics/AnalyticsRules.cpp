#include "sdk/analytics/AnalyticsRules.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string_view>

namespace Sdk {

namespace {

constexpr std::array<std::string_view, 3> kReservedPrefixes{"firebase_", "google_", "ga_"};
constexpr std::array<std::string_view, 17> kReservedEvents{"ad_activeview",
                                                           "ad_click",
                                                           "ad_exposure",
                                                           "ad_query",
                                                           "app_clear_data",
                                                           "app_exception",
                                                           "app_remove",
                                                           "app_update",
                                                           "error",
                                                           "first_open",
                                                           "first_visit",
                                                           "in_app_purchase",
                                                           "os_update",
                                                           "screen_view",
                                                           "session_start",
                                                           "user_engagement",
                                                           "notification_receive"};
constexpr std::array<std::string_view, 3> kReservedUserProperties{"first_open_time",
                                                                  "last_deep_link_referrer", "user_id"};

template <size_t N>
bool Contains(const std::array<std::string_view, N>& list, const std::string& name) {
  return std::find(list.begin(), list.end(), name) != list.end();
}

}  // namespace

std::string AnalyticsRules::CheckName(const std::string& name, size_t maxLength) {
  if (name.empty()) return "the name is empty";
  if (name.size() > maxLength) return "the name is longer than " + std::to_string(maxLength) + " characters";
  if (!std::isalpha(static_cast<unsigned char>(name[0]))) return "the name does not start with a letter";
  if (!std::all_of(name.begin(), name.end(), [](unsigned char c) { return std::isalnum(c) || c == '_'; }))
    return "the name holds characters other than letters, digits and '_'";
  for (auto prefix : kReservedPrefixes)
    if (name.starts_with(prefix)) return "the prefix '" + std::string(prefix) + "' is reserved";
  return "";
}

std::string AnalyticsRules::CheckEventName(const std::string& name) {
  if (Contains(kReservedEvents, name)) return "the event name is reserved";
  return CheckName(name, kMaxEventName);
}

std::string AnalyticsRules::CheckParameterName(const std::string& name) {
  return CheckName(name, kMaxParameterName);
}

std::string AnalyticsRules::CheckUserPropertyName(const std::string& name) {
  if (Contains(kReservedUserProperties, name)) return "the user property is reserved";
  return CheckName(name, kMaxUserPropertyName);
}

}  // namespace Sdk
