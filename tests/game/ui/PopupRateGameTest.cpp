#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>

#include "game/ui/PopupRateGame.h"
#include "game/ui/WaitingCanvas.h"
#include "tests/game/ui/PopupTestWorld.h"

namespace Tessel::Testing {
namespace {

using Sdk::ReviewErrorCode;
using UI::PopupRateGame;
using UI::WaitingCanvas;

class PopupRateGameTest : public PopupTestWorld {
 protected:
  PopupRateGameTest() {
    auto fake = std::make_unique<ManualReview>();
    review = fake.get();
    Sdk::Services::Install<Sdk::IReview>(std::move(fake));
    // Made from its template, as the win screen's first call finds it.
    popup = PopupRateGame::Instance();
    world->Step(kFrame);
  }
  void ShowAndChoose(int stars) {
    popup->Show();
    world->Step(kFrame);
    ASSERT_TRUE(Tap("btnStar" + std::to_string(stars)));
  }
  // 1 for each filled star image, 0 for each empty one, in list order.
  std::string Stars() const {
    std::string out;
    for (const auto& image : popup->listImgStar)
      out += image->sprite == popup->listSprStar[1]   ? '1'
             : image->sprite == popup->listSprStar[0] ? '0'
                                                      : '?';
    return out;
  }
  bool Waiting() const { return WaitingCanvas::Instance() && WaitingCanvas::Instance()->IsShow(); }

  ManualReview* review = nullptr;
  PopupRateGame* popup = nullptr;
};

TEST_F(PopupRateGameTest, ShowOffersNoThanksUntilAStarIsChosenThenConfirm) {
  ASSERT_NE(popup, nullptr);
  EXPECT_FALSE(popup->gameObject().activeSelf()) << "made hidden";
  popup->Show();
  world->Step(kFrame);
  EXPECT_TRUE(popup->IsShow());
  EXPECT_EQ(Stars(), "00000");
  EXPECT_TRUE(Tappable("btnNoThanks"));
  EXPECT_FALSE(Tappable("btnConfirm"));

  ASSERT_TRUE(Tap("btnStar2"));
  EXPECT_TRUE(Tappable("btnConfirm"));
  EXPECT_FALSE(Tappable("btnNoThanks"));

  popup->Hide();
  popup->Show();
  EXPECT_EQ(popup->star, 2) << "showing again keeps the stars chosen";
  EXPECT_EQ(Stars(), "11000");
  EXPECT_TRUE(Tappable("btnNoThanks"));
  EXPECT_FALSE(Tappable("btnConfirm"));
}

TEST_F(PopupRateGameTest, StarThreeAfterStarFiveLeavesThreeFilled) {
  ShowAndChoose(5);
  EXPECT_EQ(Stars(), "11111");
  ASSERT_TRUE(Tap("btnStar3"));
  EXPECT_EQ(popup->star, 3);
  EXPECT_EQ(Stars(), "11100");
}

TEST_F(PopupRateGameTest, FewerThanFiveStarsOnlyClose) {
  for (int stars = 1; stars <= 4; ++stars) {
    SCOPED_TRACE(stars);
    ShowAndChoose(stars);
    ASSERT_TRUE(Tap("btnConfirm"));
    EXPECT_FALSE(popup->gameObject().activeSelf());
    EXPECT_FALSE(popup->IsShow());
    EXPECT_FALSE(Waiting());
  }
  EXPECT_EQ(review->requests, 0) << "only five stars ask for a review";
}

TEST_F(PopupRateGameTest, NoThanksCloses) {
  popup->Show();
  world->Step(kFrame);
  ASSERT_TRUE(Tap("btnNoThanks"));
  EXPECT_FALSE(popup->gameObject().activeSelf());
  EXPECT_EQ(review->requests, 0);
}

struct ReviewCase {
  const char* name;
  friend void PrintTo(const ReviewCase& c, std::ostream* out) { *out << c.name; }
  ReviewErrorCode request;
  ReviewErrorCode launch;  // unused when the request fails
};

class PopupRateGameReviewTest : public PopupRateGameTest, public ::testing::WithParamInterface<ReviewCase> {};

TEST_P(PopupRateGameReviewTest, FiveStarsRunTheReviewBehindTheWaitingOverlayThenClose) {
  const ReviewCase& c = GetParam();
  ShowAndChoose(5);
  ASSERT_TRUE(Tap("btnConfirm"));
  EXPECT_EQ(review->requests, 1);
  EXPECT_TRUE(Waiting()) << "the overlay covers the request";
  EXPECT_TRUE(popup->gameObject().activeSelf()) << "the popup stays until the review is over";
  world->Step(kFrame);

  review->AnswerRequest(c.request);
  if (c.request == ReviewErrorCode::NoError) {
    ASSERT_EQ(review->launchedTickets.size(), 1u);
    EXPECT_EQ(review->launchedTickets[0], 41u) << "the flow launches with the ticket the request gave";
    EXPECT_TRUE(Waiting()) << "and the overlay stays while the review card is up";
    EXPECT_TRUE(popup->IsReviewing());
    review->AnswerLaunch(c.launch);
  } else {
    EXPECT_TRUE(review->launchedTickets.empty());
    EXPECT_TRUE(logs.Contains(Engine::LogLevel::Warning, "PlayStoreNotFound"))
        << "the failure is logged by its code's name";
  }
  EXPECT_FALSE(Waiting());
  EXPECT_FALSE(popup->gameObject().activeSelf());
  EXPECT_FALSE(popup->IsReviewing());
}

INSTANTIATE_TEST_SUITE_P(
    Outcomes, PopupRateGameReviewTest,
    ::testing::Values(ReviewCase{"reviewed", ReviewErrorCode::NoError, ReviewErrorCode::NoError},
                      ReviewCase{"launch_fails", ReviewErrorCode::NoError,
                                 ReviewErrorCode::ErrorLaunchingFlow},
                      ReviewCase{"no_store", ReviewErrorCode::PlayStoreNotFound, ReviewErrorCode::NoError}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PopupRateGameTest, AReviewThatNeverAnswersIsCoveredForFifteenSecondsOnly) {
  ShowAndChoose(5);
  ASSERT_TRUE(Tap("btnConfirm"));
  StepFor(14.5f);
  EXPECT_TRUE(Waiting());
  StepFor(1);
  EXPECT_FALSE(Waiting()) << "the overlay gives up after 15 s";
}

}  // namespace
}  // namespace Tessel::Testing
