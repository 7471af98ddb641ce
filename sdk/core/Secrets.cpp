#include "sdk/core/Secrets.h"

#include <vector>

#include "sdk/core/PublisherSettings.h"

namespace Sdk {

namespace {
// Shorter values are not worth hiding and would mangle ordinary text.
constexpr size_t kShortest = 8;
constexpr size_t kShownTail = 4;
}  // namespace

std::string Secrets::Mask(std::string_view value) {
  if (value.size() <= kShortest) return "****";
  return "****" + std::string(value.substr(value.size() - kShownTail));
}

std::string Secrets::Scrub(std::string text) {
  return Scrub(std::move(text), PublisherSettings::SecretValues());
}

void Secrets::Scrub(nlohmann::json& value) { Scrub(value, PublisherSettings::SecretValues()); }

std::string Secrets::Scrub(std::string text, const std::vector<std::string>& secrets) {
  for (const auto& secret : secrets) {
    if (secret.size() <= kShortest) continue;
    const std::string masked = Mask(secret);
    for (size_t at = text.find(secret); at != std::string::npos; at = text.find(secret, at + masked.size()))
      text.replace(at, secret.size(), masked);
  }
  return text;
}

void Secrets::Scrub(nlohmann::json& value, const std::vector<std::string>& secrets) {
  if (secrets.empty()) return;
  if (value.is_string()) {
    value = Scrub(value.get<std::string>(), secrets);
  } else if (value.is_array()) {
    for (auto& item : value) Scrub(item, secrets);
  } else if (value.is_object()) {
    nlohmann::json cleaned = nlohmann::json::object();
    for (auto& [key, item] : value.items()) {
      Scrub(item, secrets);
      cleaned[Scrub(key, secrets)] = std::move(item);
    }
    value = std::move(cleaned);
  }
}

}  // namespace Sdk
