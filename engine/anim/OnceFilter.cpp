#include "engine/anim/OnceFilter.h"

#include <algorithm>

namespace Engine {

bool OnceFilter::First(std::string_view key) {
  if (std::find(seen.begin(), seen.end(), key) != seen.end()) return false;
  seen.emplace_back(key);
  return true;
}

}  // namespace Engine
