#pragma once

#include <set>

#include "sdk/core/StandIn.h"
#include "sdk/review/IReview.h"

namespace Sdk {

// The local stand-in for the in-app review. Setting "review": "ok" (default), "no_store" (the
// store app is missing) or "launch_error"; without network a request fails. A request answers
// after "review_latency" seconds (0.3), a launched flow after "review_seconds" (2), the time
// the review card is up. A ticket launches once. Calls go to the call log under "review".
class LocalReview : public IReview, private StandIn {
 public:
  LocalReview();

  void RequestReviewFlow(const Requester& requester,
                         std::function<void(ReviewErrorCode, std::optional<ReviewTicket>)> done) override;
  void LaunchReviewFlow(const Requester& requester, const ReviewTicket& ticket,
                        std::function<void(ReviewErrorCode)> done) override;

 private:
  std::set<uint64_t> openTickets;
  uint64_t nextTicket = 1;
};

}  // namespace Sdk
