#pragma once

namespace Sdk {

// The in-app review service's error codes.
enum class ReviewErrorCode { NoError, PlayStoreNotFound, ErrorRequestingFlow, ErrorLaunchingFlow };

const char* ReviewErrorCodeName(ReviewErrorCode code);  // "NoError", "PlayStoreNotFound", ...

}  // namespace Sdk
