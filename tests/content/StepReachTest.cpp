/*
 * Checks that every step of the shipped levels can be finished by touch, and that the check itself
 * catches steps that cannot. Levels are loaded from their data files, built into a throwaway world
 * and passed to StepReach, which returns one line of text per fault. The tests break a loaded copy
 * of the office level in memory, so the files stay untouched. The last test follows the same check
 * into the real loading path, where a faulty level is refused.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "content/levels/LevelData.h"
#include "content/levels/LevelScene.h"
#include "content/levels/StepReach.h"
#include "engine/core/World.h"
#include "game/core/LevelManager.h"
#include "game/level/LevelController.h"
#include "tests/game/data/DataTestWorld.h"

namespace {

using Content::LevelData;
using Content::LevelScene;
using Content::StepReach;
using Content::ToolEntry;

// Every level file of the game, by name.
std::vector<std::string> LevelFiles() {
  std::vector<std::string> names;
  for (const auto& file : std::filesystem::directory_iterator(LevelData::Folder()))
    if (file.path().extension() == ".json") names.push_back(file.path().stem().string());
  // Directory order is unspecified; sorting keeps the order of reported failures the same on each
  // machine.
  std::sort(names.begin(), names.end());
  return names;
}

// Builds the level in a world of its own, made current by the scope, so nothing carries over
// between levels. The faults come back as plain strings and outlive that world.
std::vector<std::string> FaultsOf(const LevelData& data) {
  Engine::World world;
  Engine::World::BuildScope scope(world);
  return StepReach::Faults(*LevelScene::Build(data).controller);
}

std::string Joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  return text;
}

// Finds the entry with this field, counting only entries that share it: index 1 for actionCleans
// is the second cleaning tool, however many other tools stand between. The reference points into
// data, so writing to it edits the level. Throws when there is no such entry, which exposes a case
// that no longer fits the level.
ToolEntry& ToolOf(LevelData& data, const std::string& field, std::size_t index = 0) {
  std::size_t seen = 0;
  for (ToolEntry& tool : data.tools)
    if (tool.field == field && seen++ == index) return tool;
  throw std::logic_error("no " + field);
}

TEST(StepReachTest, EveryStepOfEveryLevelCanBeFinishedByAFingerOnTheScreen) {
  const std::vector<std::string> names = LevelFiles();
  // Guards against an empty or wrong folder, with which the loop below would pass without checking
  // anything.
  ASSERT_GE(names.size(), 4u);
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    // Non-fatal failures, so one run lists the faults of all levels.
    for (const std::string& fault : FaultsOf(LevelData::Load(name))) ADD_FAILURE() << fault;
  }
}

// OFFICE as it was: what made each step impossible or awkward to finish, one change at a time.
struct ReachCase {
  // One change to the office level and the fault line it must cause. Pixel positions in that line
  // depend on the level's framing, so a new camera setting or layout needs new numbers here.
  const char* what;
  std::function<void(LevelData&)> change;
  const char* fault;
};

const ReachCase kReachCases[] = {
    {"a foam spot under the top bar of the zoomed-in shampoo",
     [](LevelData& l) { ToolOf(l, "actionShampoos").isZoomOut = false; },
     "step 1 (actionShampoos[0]): target 1 at pixel (540, 64) lies under the top bar"},
    {"a stain under the home button",
     [](LevelData& l) {
       ToolOf(l, "actionCleans").points.push_back({212, 1322});
     },
     "step 4 (actionCleans[0]): target 5 at pixel (130, 1660) lies under the home button"},
    {"a spot under the banner's strip",
     [](LevelData& l) {
       ToolOf(l, "actionCleans").points.push_back({500, 1413});
     },
     "step 4 (actionCleans[0]): target 5 at pixel (540, 1789) lies under the banner"},
    {"a blemish off the screen",
     [](LevelData& l) {
       // Points are given in art units and reported in screen pixels. In this level's cleaning
       // steps art x 500 lands on pixel 540 and art x 1000 on 1251, about 1.42 pixels per unit.
       ToolOf(l, "actionCleans", 1).points.push_back({1000, 500});
     },
     "step 6 (actionCleans[1]): target 8 at pixel (1251, 491) lies off the screen"},
    {"a tool waiting half off the screen",
     [](LevelData& l) {
       // Moves the resting place and no target: a tool must also be fully on the screen to be
       // picked up.
       ToolOf(l, "actionEyeDrop").rest = {800, 1120};
     },
     "step 5 (actionEyeDrop): its tool waits partly off the screen"},
};

TEST(StepReachTest, AStepAFingerCannotFinishIsNamedWithItsTarget) {
  for (const ReachCase& c : kReachCases) {
    SCOPED_TRACE(c.what);
    // Loaded anew for each case, so the changes never add up.
    LevelData data = LevelData::Load("office");
    c.change(data);
    const std::string faults = Joined(FaultsOf(data));
    // Searches within the joined lines, since one change may cause more than one fault.
    EXPECT_NE(faults.find(c.fault), std::string::npos) << faults;
  }
}

// The same file in the game: refused when its scene loads, with the player left a level to leave.
TEST(StepReachTest, ALevelWithAStepThatCannotBeFinishedIsRefusedAtLoad) {
  Tessel::Testing::LogCapture logs;
  LevelData data = LevelData::Load("office");
  ToolOf(data, "actionShampoos").isZoomOut = false;
  Engine::World world;
  {
    Engine::World::BuildScope scope(world);
    EXPECT_FALSE(LevelScene::BuildPlayable(data));
  }
  EXPECT_TRUE(logs.Contains(Engine::LogLevel::Error, "office.json is refused: a step cannot be finished"));
  EXPECT_TRUE(logs.Contains(Engine::LogLevel::Error, "step 1 (actionShampoos[0])"));
  const auto managers = world.FindObjectsOfType<Tessel::LevelManager>(true);
  ASSERT_EQ(managers.size(), 1u) << "only the stand-in level is left";
  EXPECT_FALSE(managers[0]->levelController) << "with no steps to play";
  EXPECT_EQ(world.FindObjectOfType<Tessel::LevelController>(true), nullptr);

  // The unchanged file builds, which shows that the single changed flag caused the refusal above.
  Engine::World fine;
  Engine::World::BuildScope scope(fine);
  EXPECT_TRUE(LevelScene::BuildPlayable(LevelData::Load("office")));
}

}  // namespace
