#include "sdk/review/LocalReview.h"

#include <algorithm>

#include "engine/platform/Reachability.h"
#include "engine/platform/Settings.h"
#include "sdk/core/SdkLog.h"

namespace Sdk {

namespace {

std::string Mode() {
  const std::string mode = Engine::Settings::GetString("review", "ok");
  if (mode == "ok" || mode == "no_store" || mode == "launch_error") return mode;
  SdkLog::Warning("review setting '" + mode + "' is not ok, no_store or launch_error; reviews work");
  return "ok";
}

double Seconds(const char* key, double fallback) {
  return Engine::Settings::GetNumber(key, fallback, 0, 3600);
}

}  // namespace

LocalReview::LocalReview() : StandIn("review") {}

void LocalReview::RequestReviewFlow(const Requester& requester,
                                    std::function<void(ReviewErrorCode, std::optional<ReviewTicket>)> done) {
  RecordCall("RequestReviewFlow");
  const std::string mode = Mode();
  ReviewErrorCode code = ReviewErrorCode::NoError;
  if (mode == "no_store")
    code = ReviewErrorCode::PlayStoreNotFound;
  else if (!Engine::Reachability::IsReachable())
    code = ReviewErrorCode::ErrorRequestingFlow;
  Later(requester, Seconds("review_latency", 0.3), [this, code, done = std::move(done)] {
    std::optional<ReviewTicket> ticket;
    if (code == ReviewErrorCode::NoError) {
      ticket = ReviewTicket{nextTicket++};
      openTickets.insert(ticket->id);
    }
    RecordCallback("OnReviewFlowRequested", {{"code", ReviewErrorCodeName(code)}});
    if (done) done(code, ticket);
  });
}

void LocalReview::LaunchReviewFlow(const Requester& requester, const ReviewTicket& ticket,
                                   std::function<void(ReviewErrorCode)> done) {
  RecordCall("LaunchReviewFlow", {{"ticket", ticket.id}});
  const bool known = openTickets.erase(ticket.id) > 0;
  const ReviewErrorCode code =
      known && Mode() != "launch_error" ? ReviewErrorCode::NoError : ReviewErrorCode::ErrorLaunchingFlow;
  const double shown = code == ReviewErrorCode::NoError ? Seconds("review_seconds", 2) : 0;
  Later(requester, shown, [this, code, done = std::move(done)] {
    RecordCallback("OnReviewFlowFinished", {{"code", ReviewErrorCodeName(code)}});
    if (done) done(code);
  });
}

}  // namespace Sdk
