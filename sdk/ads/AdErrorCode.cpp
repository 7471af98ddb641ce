#include "sdk/ads/AdErrorCode.h"

namespace Sdk {

const char* AdErrorCodeName(AdErrorCode code) {
  switch (code) {
    case AdErrorCode::Unspecified:
      return "Unspecified";
    case AdErrorCode::NoFill:
      return "NoFill";
    case AdErrorCode::AdLoadFailed:
      return "AdLoadFailed";
    case AdErrorCode::AdDisplayFailed:
      return "AdDisplayFailed";
    case AdErrorCode::NetworkError:
      return "NetworkError";
    case AdErrorCode::NetworkTimeout:
      return "NetworkTimeout";
    case AdErrorCode::NoNetwork:
      return "NoNetwork";
    case AdErrorCode::FullscreenAdAlreadyShowing:
      return "FullscreenAdAlreadyShowing";
    case AdErrorCode::FullscreenAdNotReady:
      return "FullscreenAdNotReady";
    case AdErrorCode::InvalidAdUnitId:
      return "InvalidAdUnitId";
  }
  return "Unspecified";
}

}  // namespace Sdk
