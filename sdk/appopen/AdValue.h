#pragma once

#include <cstdint>
#include <string>

namespace Sdk {

// What one app-open impression earned.
struct AdValue {
  int64_t valueMicros = 0;  // millionths of the currency unit
  std::string currencyCode = "USD";
};

}  // namespace Sdk
