#include <gtest/gtest.h>

#include "game/ui/PopupDialogCanvas.h"
#include "game/ui/WaitingCanvas.h"
#include "tests/game/ads/AdsTestWorld.h"

namespace Tessel::Testing {
namespace {

using PopupCanvasTest = AdsTestWorld;

TEST_F(PopupCanvasTest, DialogIsMadeOnFirstUseShowsItsTextAndClosesByItsButton) {
  UI::PopupDialogCanvas* dialog = UI::PopupDialogCanvas::Instance();
  ASSERT_NE(dialog, nullptr);
  EXPECT_FALSE(dialog->gameObject().activeSelf());  // made hidden
  dialog->Show("No Video!");
  EXPECT_TRUE(dialog->gameObject().activeSelf());
  EXPECT_EQ(dialog->text->text, "No Video!");
  EXPECT_TRUE(dialog->btnClose->Click());
  EXPECT_FALSE(dialog->IsShow());
  EXPECT_FALSE(dialog->gameObject().activeSelf());
  EXPECT_EQ(UI::PopupDialogCanvas::Instance(), dialog);  // one for the run
}

TEST_F(PopupCanvasTest, WaitingOverlayKeepsOnlyTheLatestTimeOut) {
  UI::WaitingCanvas* waiting = UI::WaitingCanvas::Instance();
  ASSERT_NE(waiting, nullptr);
  std::vector<std::string> fired;
  waiting->Show(
      "", [&] { fired.push_back("first"); }, 1);
  StepFor(0.5f);
  waiting->Show(
      "Please wait", [&] { fired.push_back("second"); }, 2);
  EXPECT_EQ(waiting->text->text, "Please wait");
  StepFor(1.2f);  // past the first time-out
  EXPECT_TRUE(fired.empty());
  EXPECT_TRUE(waiting->IsShow());
  StepFor(1);
  EXPECT_EQ(fired, std::vector<std::string>{"second"});
  EXPECT_FALSE(waiting->gameObject().activeSelf());

  waiting->Show(
      "", [&] { fired.push_back("hidden"); }, 1);
  waiting->Hide();
  waiting->Show("", nullptr, 1);  // no action given
  StepFor(1.5f);
  EXPECT_EQ(fired, std::vector<std::string>{"second"});
  EXPECT_FALSE(waiting->IsShow());
}

}  // namespace
}  // namespace Tessel::Testing
