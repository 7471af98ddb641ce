#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace Engine {

// Remembers which keys have been reported, so a warning repeated every frame is written once.
class OnceFilter {
 public:
  // True the first time a key is seen.
  bool First(std::string_view key);
  void Forget() { seen.clear(); }

 private:
  std::vector<std::string> seen;
};

}  // namespace Engine
