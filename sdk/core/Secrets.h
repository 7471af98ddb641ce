#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace Sdk {

// Keeps the publisher's key and unit identifiers out of logs: only a value's last four
// characters are shown, enough to tell two units apart.
class Secrets {
 public:
  static std::string Mask(std::string_view value);
  // `text` with every secret of PublisherSettings masked.
  static std::string Scrub(std::string text);
  // The same for every text inside a JSON value, keys included.
  static void Scrub(nlohmann::json& value);

 private:
  static std::string Scrub(std::string text, const std::vector<std::string>& secrets);
  static void Scrub(nlohmann::json& value, const std::vector<std::string>& secrets);
};

}  // namespace Sdk
