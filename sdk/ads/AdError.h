#pragma once

#include <string>

#include "sdk/ads/AdErrorCode.h"

namespace Sdk {

// Why a load or a display failed.
struct AdError {
  AdErrorCode code = AdErrorCode::Unspecified;
  std::string message;
};

}  // namespace Sdk
