#pragma once

#include <cstdint>

namespace Sdk {

// What a granted review request hands back; it launches one review flow.
struct ReviewTicket {
  uint64_t id = 0;
};

}  // namespace Sdk
