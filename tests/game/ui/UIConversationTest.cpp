#include <gtest/gtest.h>

#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "content/ui/ConversationBuilder.h"
#include "engine/core/Random.h"
#include "game/ui/UIConversation.h"
#include "game/ui/typeWriterUI.h"
#include "tests/game/ui/LevelScreensTestWorld.h"

namespace Tessel::Testing {
namespace {

using UI::UIConversation;

constexpr int64_t kDay = 1798243200;  // 2026-12-27 00:00:00 UTC

class UIConversationTest : public LevelScreensTestWorld {
 protected:
  UIConversationTest() : screen(Content::ConversationBuilder::Build()) { registry->uiConversation = &screen; }

  // The device's local clock at hh:mm, the zone `offsetHours` ahead of UTC.
  static void SetLocalTime(int hours, int minutes, int offsetHours = 0) {
    Engine::DeviceClock::SetLocalOffset(offsetHours * 3600);
    Engine::DeviceClock::SetFixed(kDay + (hours - offsetHours) * 3600 + minutes * 60);
  }
  UI::typeWriterUI& Bubble(int i) const { return *screen.TypeWriterUI[i]; }
  std::string Typed(int i) const { return Bubble(i).Label()->text; }
  std::vector<bool> BubblesShown() const {
    std::vector<bool> shown;
    for (int i = 0; i < 3; ++i) shown.push_back(Bubble(i).gameObject().activeSelf());
    return shown;
  }
  void ShowAndType() {
    screen.Show(true, true);
    Run(2);  // long enough for the longest line
  }

  UIConversation& screen;
};

struct HourCase {
  const char* name;
  friend void PrintTo(const HourCase& c, std::ostream* out) { *out << c.name; }
  int hours, minutes, offsetHours;
  bool morning;
};

class UIConversationHourTest : public UIConversationTest, public ::testing::WithParamInterface<HourCase> {};

TEST_P(UIConversationHourTest, TheFirstBubbleGreetsByTheLocalHourWithItsVoiceLine) {
  const HourCase& c = GetParam();
  SetLocalTime(c.hours, c.minutes, c.offsetHours);
  ASSERT_EQ(UIConversation::LocalHour(), c.hours);
  ShowAndType();

  EXPECT_EQ(BubblesShown(), (std::vector<bool>{true, false, false}));
  const std::string typed = Typed(0);
  if (c.morning) {
    EXPECT_EQ(typed, "Good Morning, how are you?");
    EXPECT_EQ(Starts("audioMainFirst_0"), 1);
    return;
  }
  // The other greetings are a coin toss, each with its own voice line.
  const bool hello = typed == "Hello, how are you?";
  EXPECT_TRUE(hello || typed == "Hi, how are you?") << typed;
  EXPECT_EQ(Starts("audioMainFirst_1"), hello ? 1 : 0);
  EXPECT_EQ(Starts("audioMainFirst_2"), hello ? 0 : 1);
  EXPECT_EQ(Starts("audioMainFirst_0"), 0);
}

INSTANTIATE_TEST_SUITE_P(Hours, UIConversationHourTest,
                         ::testing::Values(HourCase{"At0400", 4, 0, 0, true},
                                           HourCase{"At0959", 9, 59, 0, true},
                                           HourCase{"At1000", 10, 0, 0, false},
                                           HourCase{"At0359", 3, 59, 0, false},
                                           HourCase{"AtMidnight", 0, 0, 0, false},
                                           HourCase{"At0500LocalIsMorningThoughUtcIsNight", 5, 0, 3, true},
                                           HourCase{"At2300LocalBehindUtc", 23, 0, -5, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(UIConversationTest, OutsideTheMorningBothGreetingsTurnUp) {
  SetLocalTime(15, 0);
  std::set<std::string> greetings;
  for (uint64_t seed = 1; seed <= 20; ++seed) {
    Engine::Random::Seed(seed);
    screen.Show(false, true);
    screen.Show(true, true);
    Run(1.5);
    greetings.insert(Typed(0).substr(0, Typed(0).find(',')));
  }
  EXPECT_EQ(greetings, (std::set<std::string>{"Hello", "Hi"}));
}

TEST_F(UIConversationTest, TapsShowTheCustomerAndTheReplyThenStartTheFirstStepOnce) {
  SetLocalTime(8, 0);
  ShowAndType();
  EXPECT_EQ(screen.textName->text, "Anna");

  ASSERT_TRUE(Tap("btnFakeNext"));
  Run(2);
  EXPECT_EQ(BubblesShown(), (std::vector<bool>{false, true, false}));
  EXPECT_EQ(Typed(1), "My face is a mess!");
  EXPECT_EQ(Starts("AudioActor_OFFICE"), 1) << "the customer's own voice line";

  ASSERT_TRUE(Tap("btnFakeNext"));
  Run(2);
  EXPECT_EQ(BubblesShown(), (std::vector<bool>{false, false, true}));
  EXPECT_EQ(Typed(2), "Let me help.");
  EXPECT_EQ(Starts("audioMainSencond"), 1);
  EXPECT_EQ(controller->numNow, 0);

  ASSERT_TRUE(Tap("btnFakeNext"));
  EXPECT_EQ(BubblesShown(), (std::vector<bool>{false, false, false}));
  EXPECT_FALSE(screen.IsShow());
  EXPECT_FALSE(screen.gameObject().activeSelf());
  EXPECT_EQ(controller->numNow, 1) << "the level's first step began";
  EXPECT_EQ(data->GetNumNow(), 1);

  // Later taps (a designer binding can still reach the handler) start nothing more.
  screen.OnClickNextWriter();
  screen.OnClickNextWriter();
  EXPECT_EQ(controller->numNow, 1);
  EXPECT_EQ(Starts("AudioClickBtn"), 5);
}

TEST_F(UIConversationTest, ATapWhileTypingMovesOnAndShowingAgainStartsOver) {
  SetLocalTime(8, 0);
  screen.Show(true, true);
  Run(0.1);
  ASSERT_LT(Typed(0).size(), std::string("Good Morning, how are you?").size()) << "still typing";
  ASSERT_TRUE(Tap("btnFakeNext"));
  EXPECT_EQ(screen.numWriter, 1);
  Run(0.5);
  EXPECT_FALSE(Bubble(0).gameObject().activeSelf());
  EXPECT_LT(Typed(0).size(), std::string("Good Morning, how are you?").size()) << "the hidden bubble stopped";

  // The level is left and entered again: the conversation starts from its first bubble.
  screen.OnBackPressed();
  ShowAndType();
  EXPECT_EQ(screen.numWriter, 0);
  EXPECT_FALSE(screen.isNextLevel);
  EXPECT_EQ(BubblesShown(), (std::vector<bool>{true, false, false}));
  EXPECT_EQ(Typed(0), "Good Morning, how are you?");
}

TEST_F(UIConversationTest, WithoutALevelControllerTheLastTapWarnsAndStillCloses) {
  levelManager->levelController = nullptr;
  SetLocalTime(8, 0);
  ShowAndType();
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(Tap("btnFakeNext"));
  EXPECT_FALSE(screen.IsShow());
  EXPECT_TRUE(logs.Contains(Engine::LogLevel::Warning, "no level controller for the first step"));
}

// ----- the typing label -----

class TypeWriterTest : public ::testing::Test {
 protected:
  TypeWriterTest() {
    Engine::GameObject& g = Engine::GameObject::Create("label", nullptr, true);
    label = &g.AddComponent<Engine::Text>();
    writer = &g.AddComponent<UI::typeWriterUI>();
  }
  void Run(float seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5f); ++i) world.Step(1 / 60.f);
  }
  // The label after each frame, with repeats left out.
  std::vector<std::string> Frames(float seconds) {
    std::vector<std::string> seen{label->text};
    for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
      world.Step(1 / 60.f);
      if (label->text != seen.back()) seen.push_back(label->text);
    }
    return seen;
  }

  Engine::World world;
  Engine::Text* label = nullptr;
  UI::typeWriterUI* writer = nullptr;
};

TEST_F(TypeWriterTest, TenCharactersAtATenthOfASecondTakeAboutASecond) {
  writer->ChangeText("0123456789");
  Run(0.75f);
  EXPECT_GE(label->text.size(), 7u) << label->text;
  EXPECT_LT(label->text.size(), 10u) << label->text;
  Run(0.35f);
  EXPECT_EQ(label->text, "0123456789");
}

struct CursorCase {
  const char* name;
  friend void PrintTo(const CursorCase& c, std::ostream* out) { *out << c.name; }
  const char* cursor;
  bool beforeDelay;
  float delay;
  std::vector<std::string> frames;
};

class TypeWriterCursorTest : public TypeWriterTest, public ::testing::WithParamInterface<CursorCase> {};

TEST_P(TypeWriterCursorTest, TheCursorFollowsTheLastLetterAndGoesAtTheEnd) {
  const CursorCase& c = GetParam();
  writer->leadingChar = c.cursor;
  writer->leadingCharBeforeDelay = c.beforeDelay;
  writer->delayBeforeStart = c.delay;
  label->text = "old";
  writer->ChangeText("ok");
  EXPECT_EQ(Frames(1), c.frames);
}

INSTANTIATE_TEST_SUITE_P(
    Cursors, TypeWriterCursorTest,
    ::testing::Values(CursorCase{"Underscore", "_", false, 0, {"", "o_", "ok_", "ok"}},
                      CursorCase{"ShownDuringTheDelay", "_", true, 0.3f, {"_", "o_", "ok_", "ok"}},
                      CursorCase{"HiddenDuringTheDelay", "_", false, 0.3f, {"", "o_", "ok_", "ok"}},
                      CursorCase{"NoCursor", "", false, 0, {"", "o", "ok"}},
                      CursorCase{"WideCursor", "<|", false, 0, {"", "o<|", "ok<|", "ok"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TypeWriterTest, AccentedLettersTypeWhole) {
  writer->timeBtwChars = 0.05f;
  writer->ChangeText("Zoë!");
  EXPECT_EQ(Frames(0.5f), (std::vector<std::string>{"", "Z", "Zo", "Zoë", "Zoë!"}));
}

TEST_F(TypeWriterTest, ANewTextWhileTypingReplacesTheOneUnderWay) {
  writer->ChangeText("MOVE HAND");
  Run(0.35f);
  writer->ChangeText("PULL");
  Run(2);
  EXPECT_EQ(label->text, "PULL");
}

TEST_F(TypeWriterTest, HidingTheLabelStopsTheTyping) {
  writer->ChangeText("abcdef");
  Run(0.25f);
  writer->gameObject().SetActive(false);
  const std::string typed = label->text;
  Run(1);
  EXPECT_EQ(label->text, typed);
  EXPECT_LT(typed.size(), 6u);
}

}  // namespace
}  // namespace Tessel::Testing
