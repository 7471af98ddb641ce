#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/render/SpriteRenderer.h"
#include "game/core/GameFSM.h"
#include "game/level/StepScript.h"
#include "game/ui/UiTop.h"
#include "tests/game/level/LevelTestWorld.h"

namespace Tessel::Testing {
namespace {

using Lines = std::vector<std::string>;
const std::string kInter = "inter inter_done_action";

// The entries of a log that start with `prefix`, or all but them when `keep` is false.
Lines Filter(const Lines& lines, const std::string& prefix, bool keep = true) {
  Lines out;
  for (const std::string& line : lines)
    if ((line.rfind(prefix, 0) == 0) == keep) out.push_back(line);
  return out;
}

int Count(const Lines& lines, const std::string& line) {
  return static_cast<int>(std::count(lines.begin(), lines.end(), line));
}

class LevelControllerTest : public LevelTestWorld {
 protected:
  // Plays every step of a fresh level to the finale, recording "NumNow" after each.
  std::vector<int> PlayToFinale() {
    std::vector<int> saved;
    for (int step = 0; step < controller->Script().FinaleStep(); ++step) {
      FinishStep();
      saved.push_back(data->GetNumNow());
    }
    return saved;
  }
};

TEST_F(LevelControllerTest, FreshSantaPlaysItsStepsInOrderAndSavesEveryStep) {
  PlayLevel(TypeLevel::SANTA);
  EXPECT_EQ(Filter(TakeLog(), "tut", false), (Lines{"conversation"}))
      << "a fresh level opens on the conversation";
  EXPECT_EQ(data->GetNumNow(), 0);

  const std::vector<int> saved = PlayToFinale();
  EXPECT_EQ(saved, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}));
  EXPECT_EQ(Filter(TakeLog(), "tut", false),
            (Lines{"enter actionShampoos[0]", "enter actionBrushHairs", "enter actionWashHairs",
                   "enter actionCutHair[0]", "enter actionCleans[0]", "enter actionMoveZip[0]",
                   "enter actionMedicines", "choice actionEyeDrop", "enter actionMask",
                   "enter actionCleanMask", "final actionEyeDrop"}));
  EXPECT_FALSE(objMain->activeSelf()) << "the finale's Enter swaps in the finished look";
  EXPECT_TRUE(objFirst->activeSelf());

  StepFor(1.6f);  // the zoom-out of the finale
  const Lines finale = TakeLog();
  ASSERT_FALSE(finale.empty());
  EXPECT_EQ(finale.front(), "upgrade @12") << "the finale runs while NumNow reads its own step";
  EXPECT_EQ(Filter(finale, "praise").size(), 1u);
}

// Every level type's script runs from the conversation to its finale with a tool for each step,
// and enters the finale in its documented form.
class EveryLevelType : public LevelControllerTest, public ::testing::WithParamInterface<int> {};

TEST_P(EveryLevelType, RunsFromConversationToFinale) {
  const auto type = static_cast<TypeLevel>(GetParam());
  auto& top = Engine::GameObject::Create("UiTop").AddComponent<UI::UiTop>();
  top.imgBG = &top.gameObject().AddComponent<Engine::SpriteRenderer>();
  gameManager->uiController->uiTop = &top;
  PlayLevel(type);
  TakeLog();
  finale->bgFirst = std::make_shared<Engine::Sprite>();
  const StepScript& script = controller->Script();
  const int n = script.StepCount();
  const int value = GetParam();

  const std::vector<int> saved = PlayToFinale();
  EXPECT_EQ(saved.back(), n + 1);
  const Lines entries = Filter(Filter(TakeLog(), "tut", false), "inter", false);
  EXPECT_EQ(static_cast<int>(entries.size()), n) << "one entry per tool step, none missing a tool";
  EXPECT_FALSE(logs.Contains(Engine::LogLevel::Warning, "has no tool"));
  EXPECT_GE(n, 5);
  EXPECT_LE(n, 16);

  const bool isLvOrGz = value >= static_cast<int>(TypeLevel::LV_GO_PRO);
  const bool withUpgrade = value <= static_cast<int>(TypeLevel::GOTH_GIRL) || type == TypeLevel::EAR ||
                           type == TypeLevel::HAND_DOWN || type == TypeLevel::LIP_NOSE ||
                           type == TypeLevel::HAND_UP;
  EXPECT_EQ(top.imgBG->sprite == finale->bgFirst, withUpgrade || isLvOrGz)
      << "Enter and ChangeBackgroundFirst show the finished look's background; EnterNoUpgrade alone does not";
  StepFor(2.6f);
  const Lines screens = TakeLog();
  EXPECT_EQ(Count(screens, "upgrade @" + std::to_string(n + 1)), withUpgrade ? 1 : 0);
  EXPECT_EQ(Count(screens, "camera on @" + std::to_string(n + 1)), withUpgrade ? 0 : 1)
      << "without the offer the camera screen follows the zoom-out";
}

std::vector<int> ScriptedTypes() {
  std::vector<int> out;
  for (int value = 0; value < StepScript::kLevelTypeCount; ++value)
    if (value != static_cast<int>(TypeLevel::MERMAID_TRUE_FACE)) out.push_back(value);
  return out;
}

INSTANTIATE_TEST_SUITE_P(Scripts, EveryLevelType, ::testing::ValuesIn(ScriptedTypes()),
                         [](const auto& info) { return ToString(static_cast<TypeLevel>(info.param)); });

TEST_F(LevelControllerTest, StepCountsSpanFiveToSixteen) {
  EXPECT_EQ(StepScript::For(TypeLevel::DRAG_QUEEN_WHITE).StepCount(), 16);
  for (TypeLevel shortest : {TypeLevel::MOUTH, TypeLevel::GZ_DJ, TypeLevel::GZ_SPIDER})
    EXPECT_EQ(StepScript::For(shortest).StepCount(), 5) << ToString(shortest);
}

// Restored together are tweezers followed by cream, or a face mask followed by its removal.
TEST_F(LevelControllerTest, RestorePairsJoinTweezersAndCreamOrMaskAndRemoval) {
  int pairs = 0;
  for (int value = 0; value < StepScript::kLevelTypeCount; ++value) {
    const StepScript& script = StepScript::For(static_cast<TypeLevel>(value));
    for (const StepScript::RestoreGroup& group : script.restoreGroups) {
      SCOPED_TRACE(ToString(static_cast<TypeLevel>(value)) + " step " + std::to_string(group.first));
      // Every step of the group is restored, in order, by its last step.
      ASSERT_EQ(group.restored.size(), static_cast<size_t>(group.last - group.first + 1));
      for (size_t i = 0; i < group.restored.size(); ++i)
        EXPECT_EQ(group.restored[i], group.first + static_cast<int>(i));
      const StepScript::Step& earlier = script.At(group.last - 1);
      const StepScript::Step& later = script.At(group.last);
      const std::string first = earlier.field->name;
      const std::string second = later.field->name;
      const bool tweezers = first == "actionMoveZip" && second == "actionMedicines";
      const bool mask = (first == "actionMask" || first == "actionOnlyMask") && second == "actionCleanMask";
      EXPECT_TRUE(tweezers || mask);
      ++pairs;
    }
  }
  EXPECT_EQ(pairs, 22);  // DRAG_QUEEN_WHITE's group counts as one
}

TEST_F(LevelControllerTest, MermaidTrueFaceEntersNothing) {
  PlayLevel(TypeLevel::MERMAID_TRUE_FACE);
  EXPECT_EQ(Filter(TakeLog(), "tut", false), Lines{});
  EXPECT_EQ(data->GetNumNow(), 0);
}

struct ResumeCase {
  TypeLevel type;
  int saved;
  Lines restored;
  int resumesAt;
  Lines entered;  // the finale's entry shows nothing until its zoom is over
};

class Resume : public LevelControllerTest, public ::testing::WithParamInterface<ResumeCase> {};

TEST_P(Resume, RestoresEarlierStepsAndEntersTheSavedOne) {
  const ResumeCase& c = GetParam();
  SetDisplayLevel(3);
  data->SetNumNow(c.saved);
  PlayLevel(c.type);

  const Lines lines = TakeLog();
  EXPECT_EQ(Filter(lines, "restore "), c.restored);
  EXPECT_EQ(data->GetNumNow(), c.resumesAt);
  EXPECT_EQ(Count(lines, "conversation"), 0) << "a resumed level skips the conversation";
  EXPECT_EQ(Count(lines, kInter), c.resumesAt >= 2 ? 1 : 0);
  EXPECT_EQ(Filter(Filter(Filter(lines, "restore ", false), "tut", false), "inter", false), c.entered);
  EXPECT_LE(gameManager->timeOpenAds, 0) << "only a fresh start restarts the interstitial countdown";
}

const Lines kSantaFirstFive{"restore actionShampoos[0]", "restore actionBrushHairs",
                            "restore actionWashHairs", "restore actionCutHair[0]", "restore actionCleans[0]"};
Lines Plus(Lines lines, const Lines& more) {
  lines.insert(lines.end(), more.begin(), more.end());
  return lines;
}

INSTANTIATE_TEST_SUITE_P(
    Saved, Resume,
    ::testing::Values(
        ResumeCase{TypeLevel::SANTA, 1, {}, 1, {"enter actionShampoos[0]"}},
        ResumeCase{TypeLevel::SANTA, 7, kSantaFirstFive, 6, {"enter actionMoveZip[0]"}},
        ResumeCase{TypeLevel::SANTA,
                   8,
                   Plus(kSantaFirstFive, {"restore actionMoveZip[0]", "restore actionMedicines"}),
                   8,
                   {"choice actionEyeDrop"}},
        ResumeCase{TypeLevel::SANTA,
                   10,
                   Plus(kSantaFirstFive,
                        {"restore actionMoveZip[0]", "restore actionMedicines", "restore actionEyeDrop"}),
                   9,
                   {"enter actionMask"}},
        ResumeCase{TypeLevel::SANTA,
                   12,
                   Plus(kSantaFirstFive,
                        {"restore actionMoveZip[0]", "restore actionMedicines", "restore actionEyeDrop",
                         "restore actionMask", "restore actionCleanMask", "restore actionEyeDrop"}),
                   12,
                   {}},
        ResumeCase{TypeLevel::DRAG_QUEEN_WHITE,
                   6,
                   {"restore actionCutHair[0]", "restore actionShampoos[0]", "restore actionWashHairs"},
                   4,
                   {"enter actionMoveZip[0]"}},
        ResumeCase{TypeLevel::DRAG_QUEEN_WHITE,
                   8,
                   {"restore actionCutHair[0]", "restore actionShampoos[0]", "restore actionWashHairs",
                    "restore actionMoveZip[0]", "restore actionMoveZip[1]", "restore actionMask",
                    "restore actionCleanMask"},
                   8,
                   {"enter actionCleans[0]"}},
        ResumeCase{TypeLevel::OFFICE,
                   5,
                   {"restore actionShampoos[0]", "restore actionCutHair[0]", "restore actionCutHair[1]",
                    "restore actionCleans[0]"},
                   5,
                   {"enter actionEyeDrop"}}),
    [](const auto& info) { return ToString(info.param.type) + "_" + std::to_string(info.param.saved); });

TEST_F(LevelControllerTest, ResumedFinaleShowsTheOfferAfterItsZoom) {
  data->SetNumNow(12);
  PlayLevel(TypeLevel::SANTA);
  TakeLog();
  StepFor(1.6f);
  EXPECT_EQ(Filter(TakeLog(), "upgrade"), Lines{"upgrade @12"});
}

struct InterCase {
  int displayLevel;
  int requests;
};

class Interstitial : public LevelControllerTest, public ::testing::WithParamInterface<InterCase> {};

TEST_P(Interstitial, AskedAfterEveryFinishedStepFromTheConfiguredLevel) {
  SetDisplayLevel(GetParam().displayLevel);
  PlayLevel(TypeLevel::SANTA);
  EXPECT_NEAR(gameManager->timeOpenAds, 15, 0.1f) << "a fresh level restarts the interstitial countdown";
  EXPECT_EQ(Count(TakeLog(), kInter), 0) << "never before the conversation";
  FinishStep();  // the conversation's last line
  EXPECT_EQ(Count(TakeLog(), kInter), 0) << "never after the conversation";
  for (int step = 1; step <= 11; ++step) {
    FinishStep();
    const Lines lines = TakeLog();
    EXPECT_EQ(Count(lines, kInter), GetParam().requests) << "after step " << step;
    if (GetParam().requests) {
      EXPECT_EQ(lines.front(), kInter) << "asked before the next step is entered";
    }
  }
}

INSTANTIATE_TEST_SUITE_P(DisplayLevels, Interstitial,
                         ::testing::Values(InterCase{1, 0}, InterCase{2, 0}, InterCase{3, 1},
                                           InterCase{8, 1}));

TEST_F(LevelControllerTest, GzBossShowsItsTutorialCaptions) {
  PlayLevel(TypeLevel::GZ_BOSS);
  Lines captions = Filter(TakeLog(), "tut");
  for (int step = 1; step <= 7; ++step) {
    FinishStep();
    const Lines lines = Filter(TakeLog(), "tut");
    captions.insert(captions.end(), lines.begin(), lines.end());
  }
  EXPECT_EQ(captions,
            (Lines{"tut close", "tut 0", "tut close", "tut 2", "tut 3", "tut 4", "tut 5", "tut close"}))
      << "steps 0 to 7: no caption on the conversation, the scar step or the finale";
}

TEST_F(LevelControllerTest, OnlyTheCurrentToolIsUpdatedAndNotWhilePaused) {
  PlayLevel(TypeLevel::SANTA);
  StepFor(0.05f);
  FinishStep();
  FakeTool* shampoo = Tool("actionShampoos[0]");
  ASSERT_NE(shampoo, nullptr);
  world->Step(kLevelFrame);
  world->Step(kLevelFrame);
  EXPECT_EQ(shampoo->updates, 2);

  gameManager->Pause();
  StepFor(0.1f);
  EXPECT_EQ(shampoo->updates, 2) << "a paused game gives the tool no frames";
  gameManager->Resume();
  world->Step(kLevelFrame);
  EXPECT_EQ(shampoo->updates, 3);

  FinishStep();
  world->Step(kLevelFrame);
  EXPECT_EQ(shampoo->updates, 3);
  EXPECT_EQ(Tool("actionBrushHairs")->updates, 1);
  EXPECT_EQ(Tool("actionWashHairs")->updates, 0);
}

// Where a level stands after being started at `saved` and played on to `reached`: which view
// shows and whether the finished picture is in.
struct SwitchCase {
  const char* name;
  TypeLevel type;
  int saved;
  int reached;
  bool secondView;
  bool pictureSwitched;
};

class Switches : public LevelControllerTest, public ::testing::WithParamInterface<SwitchCase> {};

TEST_P(Switches, ShowTheViewAndPictureOfTheStepReached) {
  const SwitchCase& c = GetParam();
  data->SetNumNow(c.saved);
  PlayLevel(c.type);
  while (controller->numNow < c.reached) FinishStep();
  ASSERT_EQ(controller->numNow, c.reached);
  EXPECT_EQ(viewB->activeSelf(), c.secondView);
  EXPECT_EQ(viewA->activeSelf(), !c.secondView) << "one view at a time";
  EXPECT_EQ(picture->sprite == pictureAfter, c.pictureSwitched);
  EXPECT_EQ(turnedOff->activeSelf(), !c.pictureSwitched) << "the picture switch takes its object away";
  EXPECT_FALSE(logs.Contains(Engine::LogLevel::Warning, "has no action"));
}

INSTANTIATE_TEST_SUITE_P(
    Levels, Switches,
    ::testing::Values(SwitchCase{"MouthBeforeTheSwitch", TypeLevel::MOUTH, 0, 3, false, false},
                      SwitchCase{"MouthScrubbingTheSecondView", TypeLevel::MOUTH, 0, 4, true, false},
                      SwitchCase{"MouthResumedAtTheScrub", TypeLevel::MOUTH, 4, 4, true, false},
                      SwitchCase{"MouthResumedAfterTheScrub", TypeLevel::MOUTH, 5, 5, true, false},
                      SwitchCase{"MouthFinale", TypeLevel::MOUTH, 0, 6, false, true},
                      SwitchCase{"MouthResumedAtItsFinale", TypeLevel::MOUTH, 6, 6, false, true},
                      SwitchCase{"ArmpitLastStep", TypeLevel::ARMPIT, 0, 8, false, false},
                      SwitchCase{"ArmpitFinale", TypeLevel::ARMPIT, 0, 9, false, true},
                      SwitchCase{"SantaFinale", TypeLevel::SANTA, 0, 12, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LevelControllerTest, MouthResumedAfterTheScrubRestoresTheFirstFourSteps) {
  data->SetNumNow(5);
  PlayLevel(TypeLevel::MOUTH);
  EXPECT_EQ(Filter(TakeLog(), "restore "),
            (Lines{"restore actionMoveTongue", "restore actionSuck", "restore actionMoveZip[0]",
                   "restore actionMultiClean[0]"}));
  EXPECT_EQ(controller->CurrentTool(), Tool("actionCleans[0]"));
}

TEST_F(LevelControllerTest, LevelStartResetsMasksChoicesAndCamera) {
  camera->orthographicSize = 3;
  camera->transform().SetPosition({5, 5, -10});
  PlayLevel(TypeLevel::SANTA);
  EXPECT_FLOAT_EQ(camera->orthographicSize, 10);
  EXPECT_FLOAT_EQ(camera->transform().position().y, -1.8f);
  EXPECT_TRUE(controller->isZoomOut);
  EXPECT_FALSE(controller->isWatchVideo);
  EXPECT_EQ(controller->sttChoose, 0);
}

}  // namespace
}  // namespace Tessel::Testing
