#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <optional>
#include <thread>

#include "engine/platform/Reachability.h"
#include "sdk/platform/LocalDependencyCheck.h"
#include "sdk/review/LocalReview.h"
#include "tests/sdk/SdkTestWorld.h"

using namespace Sdk;

namespace {

class LocalPlatformServicesTest : public SdkTesting::SdkWorld {};

TEST_F(LocalPlatformServicesTest, TheDependencyCheckAnswersOnAnotherThreadAtAFixedGameTime) {
  struct Case {
    const char* setting;
    DependencyStatus status;
  } cases[] = {{"available", DependencyStatus::Available},
               {"missing", DependencyStatus::UnavailableMissing},
               {"update_required", DependencyStatus::UnavailableUpdateRequired}};
  Engine::Settings::Set("dependencies_latency", 0.5);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.setting);
    Engine::Settings::Set("dependencies", c.setting);
    LocalDependencyCheck check;
    // What the game keeps: values the worker writes and the main thread polls once a frame.
    struct Seen {
      std::atomic<bool> ran{false};
      std::atomic<bool> offMainThread{false};
    };
    auto seen = std::make_shared<Seen>();
    const auto mainThread = std::this_thread::get_id();
    auto task = check.CheckAndFixDependencies([seen, mainThread](DependencyStatus) {
      seen->offMainThread = std::this_thread::get_id() != mainThread;
      seen->ran = true;
    });
    const double asked = Now();
    EXPECT_EQ(task->Result(), DependencyStatus::UnavailableOther) << "no answer yet";
    ASSERT_TRUE(RunUntil([&] { return task->IsCompleted(); }));
    EXPECT_NEAR(Now() - asked, 0.5, kFrame) << "the same frame on any machine";
    EXPECT_EQ(task->Result(), c.status);
    EXPECT_TRUE(seen->ran);
    EXPECT_TRUE(seen->offMainThread) << "the completion ran off the main thread";
    const auto answers = CallLog::Current().Entries("platform");
    ASSERT_FALSE(answers.empty());
    EXPECT_EQ(answers.back()["callback"], "OnDependenciesChecked");
    EXPECT_EQ(answers.back()["status"], c.setting);
  }
}

TEST_F(LocalPlatformServicesTest, AnEndedDependencyCheckNeverAnswers) {
  std::shared_ptr<DependencyTask> task;
  auto called = std::make_shared<std::atomic<int>>(0);
  {
    LocalDependencyCheck check;
    task = check.CheckAndFixDependencies([called](DependencyStatus) { ++*called; });
  }
  Run(1);
  EXPECT_FALSE(task->IsCompleted());
  EXPECT_EQ(called->load(), 0);
}

TEST_F(LocalPlatformServicesTest, TheReviewFlowNeedsAStoreANetworkAndAFreshTicket) {
  LocalReview review;
  auto request = [&] {
    std::optional<std::pair<ReviewErrorCode, std::optional<ReviewTicket>>> answer;
    review.RequestReviewFlow(
        Requester::Unowned(),
        [&](ReviewErrorCode code, std::optional<ReviewTicket> ticket) { answer.emplace(code, ticket); });
    EXPECT_TRUE(RunUntil([&] { return answer.has_value(); }));
    return answer.value_or(
        std::make_pair(ReviewErrorCode::ErrorRequestingFlow, std::optional<ReviewTicket>{}));
  };
  auto launch = [&](const ReviewTicket& ticket) {
    std::optional<ReviewErrorCode> code;
    review.LaunchReviewFlow(Requester::Unowned(), ticket, [&](ReviewErrorCode c) { code = c; });
    EXPECT_TRUE(RunUntil([&] { return code.has_value(); }));
    return code.value_or(ReviewErrorCode::ErrorLaunchingFlow);
  };

  auto [code, ticket] = request();
  ASSERT_EQ(code, ReviewErrorCode::NoError);
  ASSERT_TRUE(ticket);
  const double launched = Now();
  EXPECT_EQ(launch(*ticket), ReviewErrorCode::NoError);
  EXPECT_GE(Now() - launched, 2.0) << "the review card was up";
  EXPECT_EQ(launch(*ticket), ReviewErrorCode::ErrorLaunchingFlow) << "a ticket launches once";

  Engine::Reachability::SetReachable(false);
  EXPECT_EQ(request().first, ReviewErrorCode::ErrorRequestingFlow);
  Engine::Reachability::SetReachable(true);
  Engine::Settings::Set("review", "no_store");
  EXPECT_EQ(request().first, ReviewErrorCode::PlayStoreNotFound);
  EXPECT_STREQ(ReviewErrorCodeName(ReviewErrorCode::PlayStoreNotFound), "PlayStoreNotFound");
}

}  // namespace
