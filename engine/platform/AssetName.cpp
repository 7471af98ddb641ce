#include "engine/platform/AssetName.h"

#include <algorithm>

namespace Engine {

std::string AssetName::Problem(std::string_view name) {
  if (name.empty()) return "is empty";
  for (const char c : name) {
    if (c == '\\') return "has a backslash";
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) return "has a control character";
  }
  if (name.front() == '/') return "is an absolute path";
  for (std::size_t start = 0; start <= name.size();) {
    const std::size_t end = std::min(name.find('/', start), name.size());
    const std::string_view part = name.substr(start, end - start);
    if (part == "..") return "leaves its folder";
    if (part.empty() || part == ".") return "has an empty or '.' part";
    start = end + 1;
  }
  return {};
}

}  // namespace Engine
