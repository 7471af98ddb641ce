// The machine settings file: a JSON object whose members override the defaults; anything else
// is reported and changes nothing.
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "engine/platform/JsonReader.h"
#include "engine/platform/Settings.h"
#include "fuzz/FuzzSupport.h"
#include "fuzz/ScratchFile.h"

namespace {

using Engine::Settings;

// Each member reads back through the getter of its type; the others answer their fallback.
void CheckMember(const std::string& key, const nlohmann::json& value) {
  Fuzz::Check(Settings::GetBool(key, false) == (value.is_boolean() && value.get<bool>()),
              "booleans read back");
  if (value.is_number()) Fuzz::Check(Settings::GetNumber(key, 0) == value.get<double>(), "numbers read back");
  if (value.is_string())
    Fuzz::Check(Settings::GetString(key, "") == value.get<std::string>(), "texts read back");
  size_t strings = 0;
  if (value.is_array())
    for (const auto& item : value) strings += item.is_string();
  Fuzz::Check(Settings::GetList(key).size() == strings, "lists read back their texts");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  Fuzz::SilenceLog();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const Fuzz::ScratchFile file("settings.json", text);
  Settings::Reset();
  Settings::Set("fuzz.default", "kept");
  Settings::Load(file.Path());

  // Too deep, too large or not JSON: refused like any bad file.
  std::string error;
  const auto expected = Engine::JsonReader::Parse(text, Settings::maxFileBytes, error);
  if (!expected || !expected->is_object()) {
    Fuzz::Check(Settings::GetString("fuzz.default", "") == "kept", "a bad file leaves the settings alone");
    return 0;
  }
  for (const auto& [key, value] : expected->items()) CheckMember(key, value);
  return 0;
}
