#include "sdk/remoteconfig/ConfigValue.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <string_view>

namespace Sdk {

namespace {

std::string_view Trimmed(const std::string& text) {
  std::string_view view(text);
  while (!view.empty() && std::isspace(static_cast<unsigned char>(view.front()))) view.remove_prefix(1);
  while (!view.empty() && std::isspace(static_cast<unsigned char>(view.back()))) view.remove_suffix(1);
  return view;
}

template <class T>
T Parse(const std::string& text) {
  const std::string_view view = Trimmed(text);
  T value{};
  auto [end, error] = std::from_chars(view.data(), view.data() + view.size(), value);
  return error == std::errc() && end == view.data() + view.size() && !view.empty() ? value : T{};
}

}  // namespace

bool ConfigValue::BooleanValue() const {
  static constexpr std::array<std::string_view, 5> truths{"true", "1", "yes", "y", "on"};
  std::string lower(Trimmed(text));
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
  return std::find(truths.begin(), truths.end(), lower) != truths.end();
}

double ConfigValue::DoubleValue() const { return Parse<double>(text); }

int64_t ConfigValue::LongValue() const { return Parse<int64_t>(text); }

}  // namespace Sdk
