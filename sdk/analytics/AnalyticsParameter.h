#pragma once

#include <cstdint>
#include <string>
#include <variant>

namespace Sdk {

// One parameter of an analytics event: a name with a text, whole-number or double value.
struct AnalyticsParameter {
  using Value = std::variant<std::string, int64_t, double>;

  AnalyticsParameter(std::string parameterName, std::string text)
      : name(std::move(parameterName)), value(std::move(text)) {}
  AnalyticsParameter(std::string parameterName, const char* text)
      : name(std::move(parameterName)), value(std::string(text)) {}
  AnalyticsParameter(std::string parameterName, int64_t number)
      : name(std::move(parameterName)), value(number) {}
  AnalyticsParameter(std::string parameterName, int number)
      : name(std::move(parameterName)), value(int64_t{number}) {}
  AnalyticsParameter(std::string parameterName, double number)
      : name(std::move(parameterName)), value(number) {}

  std::string name;
  Value value;
};

}  // namespace Sdk
