#pragma once

#include <functional>
#include <optional>

#include "sdk/core/Requester.h"
#include "sdk/review/ReviewErrorCode.h"
#include "sdk/review/ReviewTicket.h"

namespace Sdk {

// The platform's in-app review: request a flow, then launch it with the ticket. Answers arrive
// on the main thread.
class IReview {
 public:
  virtual ~IReview() = default;
  virtual void RequestReviewFlow(const Requester& requester,
                                 std::function<void(ReviewErrorCode, std::optional<ReviewTicket>)> done) = 0;
  virtual void LaunchReviewFlow(const Requester& requester, const ReviewTicket& ticket,
                                std::function<void(ReviewErrorCode)> done) = 0;
};

}  // namespace Sdk
