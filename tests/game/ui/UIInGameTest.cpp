/*
 * Drives the in-level screen and the tutorial panel through taps, direct calls and simulated
 * seconds, then checks what they leave behind: active flags, texts, sprites, started clips and log
 * lines. The fixtures build their screen with its content builder on top of a shared world that
 * supplies the registry, managers, audio output and log capture. A test brings its screen up
 * first, runs frames where input or tweens need time, and checks last. The closing test opens
 * several screens together and expects one tap on home to shut them.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "content/ui/ConversationBuilder.h"
#include "content/ui/EndBuilder.h"
#include "content/ui/GameplayBuilder.h"
#include "content/ui/InGameBuilder.h"
#include "content/ui/TutBuilder.h"
#include "game/ui/UIConversation.h"
#include "game/ui/UIEnd.h"
#include "game/ui/UIGameplay.h"
#include "game/ui/UIInGame.h"
#include "game/ui/UITut.h"
#include "tests/game/ui/LevelScreensTestWorld.h"

namespace Tessel::Testing {
namespace {

using UI::UIInGame;

class UIInGameTest : public LevelScreensTestWorld {
 protected:
  // The reference is bound to the built screen before the body runs, so the registry receives the
  // address of that same object. The fixture does not delete it.
  UIInGameTest() : screen(Content::InGameBuilder::Build()) { registry->uiInGame = &screen; }

  Engine::GameObject& Picture() const { return screen.imgCamThan->gameObject(); }
  // rfind with start position 0 can match only at the beginning, so this is a prefix test:
  // "AudiosLobby1" adds 1 and "MyAudiosLobby" adds 0.
  int LobbyMusicStarts() const {
    int count = 0;
    for (const auto& start : output.History()) count += start.clipName.rfind("AudiosLobby", 0) == 0;
    return count;
  }

  UIInGame& screen;
};

TEST_F(UIInGameTest, TheScreenIsMadeHiddenWithItsPartsNamedAfterTheirFields) {
  EXPECT_FALSE(screen.gameObject().activeSelf());
  EXPECT_EQ(screen.BtnHome->gameObject().name, "BtnHome");
  EXPECT_EQ(screen.txtCurentLevel->gameObject().name, "txtCurentLevel");
  EXPECT_EQ(Picture().name, "imgCamThan");
  EXPECT_EQ(screen.tweenScale->gameObject().name, "imgCamThan") << "both tweens are on the picture";
  EXPECT_EQ(screen.tweenFade->gameObject().name, "imgCamThan");
  EXPECT_FALSE(Picture().activeSelf());
  EXPECT_EQ(screen.BtnHome->GetComponent<Engine::UiImage>()->sprite->name, "ui/btn_home");
  EXPECT_FALSE(screen.psConfetti1->isPlaying());
}

class UIInGameLevelNumberTest : public UIInGameTest,
                                public ::testing::WithParamInterface<std::pair<int, const char*>> {};

TEST_P(UIInGameLevelNumberTest, ShowsTheLevelCountedFromOne) {
  // The level number must be in place before Show, because the label is checked without running a
  // frame in between.
  gameManager->numLevelNow = GetParam().first;
  screen.Show(true, true);
  EXPECT_TRUE(screen.IsShow());
  EXPECT_TRUE(screen.isTurnOn);
  EXPECT_EQ(screen.txtCurentLevel->text, GetParam().second);
}

// The first value is a build index and the second the number on the label, which is one lower:
// build index 2 shows "1" and 41 shows "40".
INSTANTIATE_TEST_SUITE_P(BuildIndexes, UIInGameLevelNumberTest,
                         ::testing::Values(std::pair{2, "1"}, std::pair{10, "9"}, std::pair{41, "40"}));

TEST_F(UIInGameTest, TwoQuickTapsOnHomeLeaveTheLevelOnce) {
  // Shown twice in a level's life: the handler is added twice, yet a tap acts once.
  screen.Show(true, true);
  screen.Show(false, true);
  screen.Show(true, true);
  Run(frame);
  ASSERT_TRUE(Tap("BtnHome"));
  // Calls the handler directly, so the repeat reaches it although the first tap has already closed
  // the screen. The counts of 1 below show that it neither clicks nor leaves again.
  screen.OnClickBtnHome();
  EXPECT_FALSE(screen.isTurnOn);
  EXPECT_FALSE(screen.IsShow()) << "leaving closes the screen";
  EXPECT_EQ(Starts("AudioClickBtn"), 1);
  EXPECT_EQ(LobbyMusicStarts(), 1) << "ExitLevelNow ran once";

  screen.Show(true, true);  // the next level
  // Showing the screen again has to re-arm isTurnOn, which the exit cleared; otherwise home would
  // stay dead in the following level.
  EXPECT_TRUE(screen.isTurnOn);
}

// Home in the 0.3 s between the camera tap and the win screen used to leave the level: the level
// counted as won with no win screen, no photo and no win event.
TEST_F(UIInGameTest, OnceTheLevelIsWonHomeDoesNotLeaveIt) {
  screen.Show(true, true);
  Run(frame);
  // No frame runs between the win and the tap, which puts the tap inside the wait for the win
  // screen.
  levelManager->EndGame(LevelResult::Win);
  // The tap itself has to succeed: the button stays clickable, and it is the handler that declines
  // to leave.
  ASSERT_TRUE(Tap("BtnHome"));
  EXPECT_TRUE(screen.IsShow()) << "the level stays for its win";
  EXPECT_EQ(LobbyMusicStarts(), 0) << "ExitLevelNow did not run";
  EXPECT_TRUE(logs.Contains(Engine::LogLevel::Warning, "home waits for the win screen"));
}

struct PraiseCase {
  const char* name;
  // GoogleTest finds this overload by argument lookup and prints the case name instead of the raw
  // bytes of the struct.
  friend void PrintTo(const PraiseCase& c, std::ostream* out) { *out << c.name; }
  TypeSex sex;
  int num;
  const char* voice;
  const char* picture;  // "" for none
};

class UIInGamePraiseTest : public UIInGameTest, public ::testing::WithParamInterface<PraiseCase> {};

TEST_P(UIInGamePraiseTest, ConfettiAVoiceLineAndThePictureOfItsIndex) {
  const PraiseCase& c = GetParam();
  conversation->typeSex = c.sex;
  screen.Show(true, true);
  screen.ScaleImg(c.num);
  EXPECT_TRUE(screen.psConfetti1->isPlaying());
  EXPECT_TRUE(screen.psConfetti2->isPlaying());
  EXPECT_EQ(Starts(c.voice), 1);
  // The total is checked besides the expected clip, so a second voice or a stray click sound fails
  // the test too.
  EXPECT_EQ(output.History().size(), 1u);
  if (std::string(c.picture).empty()) {
    EXPECT_FALSE(Picture().activeSelf());
    return;
  }
  EXPECT_TRUE(Picture().activeSelf());
  EXPECT_EQ(screen.imgCamThan->sprite->name, c.picture);
  // The sprites differ in width by their index, so praise2 must give 402. A size left over from
  // another picture would show up here.
  EXPECT_EQ(screen.imgCamThan->rectTransform()->sizeDelta.x, 400 + c.num) << "at its native size";
}

INSTANTIATE_TEST_SUITE_P(
    Voices, UIInGamePraiseTest,
    ::testing::Values(PraiseCase{"Girl0", TypeSex::GIRL, 0, "AudioCamThan_GIRL_0", "praise0"},
                      PraiseCase{"Girl2", TypeSex::GIRL, 2, "AudioCamThan_GIRL_2", "praise2"},
                      PraiseCase{"Boy1", TypeSex::BOY, 1, "AudioCamThan_BOY_1", "praise1"},
                      PraiseCase{"CatAlwaysVoiceZeroNoPicture", TypeSex::CAT, 2, "AudioCamThan_CAT_0", ""},
                      PraiseCase{"CatIndexOne", TypeSex::CAT, 1, "AudioCamThan_CAT_0", ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(UIInGameTest, PraiseTwiceRestartsThePopInAndAfterTheFadeThePictureGoes) {
  screen.Show(true, true);
  screen.ScaleImg(0);
  // Stops partway through the pop-in. The scale has to be above 0.3 by now, or the drop after the
  // restart could not be told from a tween that simply went on.
  Run(0.15);
  const float midway = Picture().transform().localScale.x;
  ASSERT_GT(midway, 0.3f);
  screen.ScaleImg(1);
  Run(frame);
  EXPECT_LT(Picture().transform().localScale.x, midway) << "the pop-in started over";

  // Pop-in, hold and fade: then the picture hides itself.
  Run(Content::InGameBuilder::popInSeconds + Content::InGameBuilder::holdSeconds +
      Content::InGameBuilder::fadeSeconds + 0.2);
  EXPECT_FALSE(Picture().activeSelf());
  EXPECT_NEAR(screen.imgCamThan->color.a, 0, 0.01);

  screen.ScaleImg(2);
  // Lands in the hold, after the pop-in and before the fade, where scale and alpha both rest at 1.
  // The previous fade left alpha at 0, so this praise must have reset it.
  Run(Content::InGameBuilder::popInSeconds + 0.1);
  EXPECT_TRUE(Picture().activeSelf());
  EXPECT_NEAR(Picture().transform().localScale.x, 1, 0.01);
  EXPECT_NEAR(screen.imgCamThan->color.a, 1, 0.01) << "the next praise is not see-through";
}

TEST_F(UIInGameTest, APraiseIndexWithoutAPictureIsReportedAndPlaysNoVoice) {
  screen.Show(true, true);
  screen.ScaleImg(3);
  EXPECT_TRUE(logs.Contains(Engine::LogLevel::Error, "no praise picture 3"));
  EXPECT_TRUE(output.History().empty());
  // The confetti still plays: a bad index holds back the picture and the voice, not the whole
  // praise.
  EXPECT_TRUE(screen.psConfetti1->isPlaying());
}

// ----- the tutorial panel -----

class UITutTest : public LevelScreensTestWorld {
 protected:
  // Three short captions make 0 to 2 the valid numbers and can be typed out within the one second
  // the tests allow.
  UITutTest() : tut(Content::TutBuilder::Build()) { tut.writerTut = {"zero", "one", "two words"}; }
  std::string Caption() const { return tut.textTut->Label()->text; }
  bool Shown() const { return tut.gameObject().activeSelf(); }
  UI::UITut& tut;
};

TEST_F(UITutTest, CloseThenInitShowsThePanelAgainTypingFromTheStart) {
  EXPECT_FALSE(Shown());
  tut.Init(0);
  Run(1);
  EXPECT_EQ(Caption(), "zero");
  tut.Close();
  EXPECT_FALSE(Shown());

  tut.Init(2);
  EXPECT_TRUE(Shown());
  // No frame has run since Init(2), so the old "zero" must have been cleared by Init itself and
  // not by the first typed letter.
  EXPECT_EQ(Caption(), "") << "typed from an empty label";
  Run(1);
  EXPECT_EQ(Caption(), "two words");

  tut.InitScar();
  // This caption has 20 characters, more than the test's own ones, so it gets two seconds to
  // finish.
  Run(2);
  EXPECT_EQ(Caption(), "MOVE HAND TO SUTURE!");
}

TEST_F(UITutTest, ANumberWithoutACaptionIsReportedAndChangesNothing) {
  tut.Init(1);
  Run(1);
  // Both numbers lie outside 0 to 2, one above and one below. The panel has to keep "one" through
  // either call.
  tut.Init(7);
  tut.Init(-1);
  Run(1);
  EXPECT_EQ(Caption(), "one");
  EXPECT_TRUE(logs.Contains(Engine::LogLevel::Error, "no caption 7"));
}

// ----- leaving the level -----

TEST_F(UIInGameTest, LeavingTheLevelClosesEveryLevelScreen) {
  UI::UIGameplay& gameplay = Content::GameplayBuilder::Build();
  UI::UIConversation& talk = Content::ConversationBuilder::Build();
  UI::UIEnd& end = Content::EndBuilder::Build();
  UI::UITut& tut = Content::TutBuilder::Build();
  // Leaving can close just the screens it can reach, so they are registered before the tap.
  registry->uiGameplay = &gameplay;
  registry->uiConversation = &talk;
  registry->uiEnd = &end;
  registry->uiTut = &tut;

  screen.Show(true, true);
  talk.Show(true, true);
  end.Show(true, true);
  tut.Init(0);
  // These two objects are switched on by hand; if they were already off, the checks at the end
  // would prove nothing.
  gameplay.UIChoose->SetActive(true);
  gameplay.objMask->SetActive(true);
  Run(frame);

  ASSERT_TRUE(Tap("BtnHome"));
  // The element type is spelled out because the three pointers have different classes, from which
  // no common list type can be deduced.
  for (const UI::UICanvas* closed : std::initializer_list<const UI::UICanvas*>{&screen, &talk, &end}) {
    EXPECT_FALSE(closed->IsShow());
    EXPECT_FALSE(closed->gameObject().activeSelf());
  }
  EXPECT_FALSE(tut.gameObject().activeSelf());
  EXPECT_FALSE(gameplay.UIChoose->activeSelf());
  EXPECT_FALSE(gameplay.objMask->activeSelf());
}

}  // namespace
}  // namespace Tessel::Testing
