#pragma once

namespace Sdk {

// The mediation SDK's error codes, with its own numbers.
enum class AdErrorCode : int {
  Unspecified = -1,
  NoFill = 204,
  AdLoadFailed = -5001,
  AdDisplayFailed = -4205,
  NetworkError = -1000,
  NetworkTimeout = -1001,
  NoNetwork = -1009,
  FullscreenAdAlreadyShowing = -23,
  FullscreenAdNotReady = -24,
  InvalidAdUnitId = -5603,
};

// The code's name as written in the SDK ("NoFill", "NoNetwork", ...).
const char* AdErrorCodeName(AdErrorCode code);

}  // namespace Sdk
