// SVG text as the art library reads it: the size from the root element and the colour
// placeholders. The input is the picture, optionally followed by a NUL and "name=value" lines
// that fill its placeholders.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/ArtLibrary.h"
#include "fuzz/FuzzSupport.h"

namespace {

using Parameters = Engine::ArtLibrary::Parameters;

Parameters ParametersOf(std::string_view lines) {
  Parameters parameters;
  while (!lines.empty()) {
    const size_t end = std::min(lines.find('\n'), lines.size());
    const std::string_view line = lines.substr(0, end);
    if (const size_t equals = line.find('='); equals != std::string_view::npos)
      parameters[std::string(line.substr(0, equals))] = std::string(line.substr(equals + 1));
    lines.remove_prefix(std::min(end + 1, lines.size()));
  }
  return parameters;
}

bool HasBraces(const Parameters& parameters) {
  for (const auto& [name, value] : parameters)
    if (value.find_first_of("{}") != std::string::npos) return true;
  return false;
}

void CheckSize(std::string_view svg) {
  const auto size = Engine::ArtLibrary::NativeSize(svg);
  if (!size) return;
  Fuzz::Check(std::isfinite(size->x) && std::isfinite(size->y), "a picture's size is finite");
  Fuzz::Check(size->x > 0 && size->y > 0, "a picture's size is positive");
}

void CheckSubstitution(std::string_view svg, const Parameters& parameters) {
  std::vector<std::string> missing;
  const std::string filled = Engine::ArtLibrary::Substitute(svg, parameters, &missing);
  for (const auto& name : missing)
    Fuzz::Check(!parameters.contains(name), "only names without a value are missing");
  // Values without braces cannot make new placeholders, so none may be left.
  if (!HasBraces(parameters)) {
    const size_t open = filled.find("{{");
    Fuzz::Check(open == std::string::npos || filled.find("}}", open + 2) == std::string::npos,
                "every placeholder is filled");
  }
  CheckSize(filled);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  Fuzz::SilenceLog();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const size_t nul = input.find('\0');
  const std::string_view svg = input.substr(0, nul);
  const Parameters parameters =
      nul == std::string_view::npos ? Parameters{} : ParametersOf(input.substr(nul + 1));
  CheckSize(svg);
  CheckSubstitution(svg, parameters);
  const auto sprite = Engine::ArtLibrary::FromSvg("fuzz", std::string(svg));
  Fuzz::Check(sprite && std::isfinite(sprite->size.x) && std::isfinite(sprite->size.y) &&
                  sprite->size.x > 0 && sprite->size.y > 0,
              "every picture, even a fallback, has a usable size");
  return 0;
}
