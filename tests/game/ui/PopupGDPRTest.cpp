#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "game/ui/PopupGDPR.h"
#include "tests/game/ui/PopupTestWorld.h"

namespace Tessel::Testing {
namespace {

using UI::PopupGDPR;

class PopupGDPRTest : public PopupTestWorld {
 protected:
  PopupGDPRTest() { Build(); }
  // What the start-up scene does: build the popup and ask it.
  void Build() {
    popup = &Content::PopupBuilder::BuildConsent(nullptr);
    popup->ActionClose = [this] { ++closes; };
    world->Step(kFrame);
  }
  bool Shown() const { return popup->IsShow() && popup->gameObject().activeSelf(); }

  PopupGDPR* popup = nullptr;
  int closes = 0;
};

TEST_F(PopupGDPRTest, AskedAtTheFirstStartOnlyEvenWhenTheAppQuitsBeforeTheAnswer) {
  EXPECT_FALSE(popup->gameObject().activeSelf()) << "made hidden";
  EXPECT_FALSE(popup->IsChecked());
  world->Step(kFrame);
  EXPECT_TRUE(Shown());
  EXPECT_TRUE(Tappable("btnAgree"));
  EXPECT_TRUE(Tappable("btnNoAgree"));
  EXPECT_FALSE(prefs->HasKey(PopupGDPR::kAgreeKey));

  Relaunch();  // quit without answering
  Build();
  EXPECT_TRUE(popup->IsChecked());
  world->Step(kFrame);
  EXPECT_FALSE(Shown());
  EXPECT_FALSE(prefs->HasKey(PopupGDPR::kAgreeKey)) << "no answer was given";
  EXPECT_EQ(closes, 0) << "nothing waits for a popup that is not shown";
}

struct AnswerCase {
  const char* button;
  friend void PrintTo(const AnswerCase& c, std::ostream* out) { *out << c.button; }
  int stored;
};

class PopupGDPRAnswerTest : public PopupGDPRTest, public ::testing::WithParamInterface<AnswerCase> {};

TEST_P(PopupGDPRAnswerTest, AnAnswerIsStoredClosesThePopupAndRunsTheCloseActionOnce) {
  ASSERT_FALSE(popup->IsChecked());
  world->Step(kFrame);
  ASSERT_TRUE(Tap(GetParam().button));
  EXPECT_EQ(prefs->GetInt(PopupGDPR::kAgreeKey, 0), GetParam().stored);
  EXPECT_EQ(prefs->GetInt(PopupGDPR::kShowKey, 0), 1);
  EXPECT_FALSE(Shown());
  EXPECT_EQ(closes, 1);

  Relaunch();
  Build();
  EXPECT_TRUE(popup->IsChecked()) << "whatever the answer, it is asked once";
  EXPECT_EQ(prefs->GetInt(PopupGDPR::kAgreeKey, 0), GetParam().stored) << "the answer survives";
}

INSTANTIATE_TEST_SUITE_P(Answers, PopupGDPRAnswerTest,
                         ::testing::Values(AnswerCase{"btnAgree", 1}, AnswerCase{"btnNoAgree", 2}),
                         [](const auto& info) { return std::string(info.param.button); });

}  // namespace
}  // namespace Tessel::Testing
