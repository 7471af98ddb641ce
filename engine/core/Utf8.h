#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace Engine {

// UTF-8 text cut to a size without splitting a character.
class Utf8 {
 public:
  // The longest start of `text` that is at most maxBytes long and ends on a whole character.
  static std::string Cut(std::string_view text, std::size_t maxBytes);
};

}  // namespace Engine
