#include "sdk/remoteconfig/RemoteDocument.h"

#include <nlohmann/json.hpp>

#include "engine/platform/JsonReader.h"

namespace Sdk {

namespace {

std::optional<std::string> ValueText(const nlohmann::json& value) {
  if (value.is_string()) return value.get<std::string>();
  if (value.is_boolean()) return value.get<bool>() ? "true" : "false";
  if (value.is_number()) return value.dump();
  return std::nullopt;
}

}  // namespace

std::optional<std::map<std::string, std::string>> RemoteDocument::Parse(std::string_view body,
                                                                        std::string& problem) {
  const std::optional<nlohmann::json> document = Engine::JsonReader::Parse(body, maxBytes, problem);
  if (!document) return std::nullopt;
  const nlohmann::json& parsed = *document;
  if (!parsed.is_object()) {
    problem = "is not a JSON object of keys and values";
    return std::nullopt;
  }
  std::map<std::string, std::string> values;
  for (const auto& [key, value] : parsed.items()) {
    auto text = ValueText(value);
    if (key.empty() || !text) {
      problem = key.empty()
                    ? "has an empty key"
                    : "gives '" + key.substr(0, 64) + "' a value that is not text, a number or true/false";
      return std::nullopt;
    }
    values.emplace(key, std::move(*text));
  }
  return values;
}

}  // namespace Sdk
