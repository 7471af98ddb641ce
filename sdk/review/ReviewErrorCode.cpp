#include "sdk/review/ReviewErrorCode.h"

namespace Sdk {

const char* ReviewErrorCodeName(ReviewErrorCode code) {
  switch (code) {
    case ReviewErrorCode::NoError:
      return "NoError";
    case ReviewErrorCode::PlayStoreNotFound:
      return "PlayStoreNotFound";
    case ReviewErrorCode::ErrorRequestingFlow:
      return "ErrorRequestingFlow";
    case ReviewErrorCode::ErrorLaunchingFlow:
      return "ErrorLaunchingFlow";
  }
  return "ErrorRequestingFlow";
}

}  // namespace Sdk
