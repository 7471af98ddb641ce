#pragma once

#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace Sdk {

// The remote-configuration document: one JSON object whose values are texts, numbers or
// true/false, e.g. {"config_time_show_inter": 20, "config_check_internet": false}. Values are
// kept as text, the way the service hands them out.
class RemoteDocument {
 public:
  static constexpr size_t maxBytes = size_t{1} << 20;

  // The values, or nothing and `problem` saying what is wrong, as "... is not valid JSON (...)".
  static std::optional<std::map<std::string, std::string>> Parse(std::string_view body, std::string& problem);
};

}  // namespace Sdk
