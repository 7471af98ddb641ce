#pragma once

#include <cstdint>
#include <string>

namespace Sdk {

// Where a remote-configuration value came from.
enum class ValueSource { Static, Default, Remote };

// One value of the remote configuration, kept as text and read in the type asked for.
class ConfigValue {
 public:
  ConfigValue() = default;
  ConfigValue(std::string text, ValueSource source) : text(std::move(text)), source(source) {}

  const std::string& StringValue() const { return text; }
  // "true", "1", "yes", "y", "on" in any case are true; anything else is false.
  bool BooleanValue() const;
  // 0 when the text is not a number.
  double DoubleValue() const;
  // 0 when the text is not a whole number.
  int64_t LongValue() const;
  ValueSource Source() const { return source; }

 private:
  std::string text;
  ValueSource source = ValueSource::Static;
};

}  // namespace Sdk
