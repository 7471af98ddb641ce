#pragma once

#include <string>

namespace Sdk {

// The analytics service's rules for names and values: an event or parameter name is 1 to 40
// letters, digits and underscores starting with a letter, a user-property name 1 to 24, and none
// may use the service's reserved prefixes ("firebase_", "google_", "ga_") or reserved names.
// Text values are cut to 100 characters, user-property values to 36; an event keeps at most 25
// parameters.
class AnalyticsRules {
 public:
  static constexpr size_t kMaxEventName = 40;
  static constexpr size_t kMaxParameterName = 40;
  static constexpr size_t kMaxUserPropertyName = 24;
  static constexpr size_t kMaxTextValue = 100;
  static constexpr size_t kMaxUserPropertyValue = 36;
  static constexpr size_t kMaxParameters = 25;

  // Empty when allowed, otherwise why not.
  static std::string CheckEventName(const std::string& name);
  static std::string CheckParameterName(const std::string& name);
  static std::string CheckUserPropertyName(const std::string& name);

 private:
  static std::string CheckName(const std::string& name, size_t maxLength);
};

}  // namespace Sdk
