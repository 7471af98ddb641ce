#include <gtest/gtest.h>

#include <climits>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "game/data/CatalogueError.h"
#include "game/data/TesselDataLevel.h"
#include "tests/game/data/DataTestWorld.h"

namespace Tessel::Testing {
namespace {

using Engine::LogLevel;
using Json = nlohmann::json;

// The main scene's level data with `sceneCount` scenes in the build.
class TesselDataLevelTest : public DataTestWorld {
 protected:
  void UseBuild(int sceneCount, std::vector<int> startIndexes) {
    world.SetSceneTable(std::vector<Engine::SceneEntry>(sceneCount, Engine::SceneEntry{"scene", nullptr}));
    constraint = std::make_shared<LevelConstraint>();
    constraint->startIndexes = std::move(startIndexes);
  }
  std::shared_ptr<TesselDataLevel> Load() { return data->GetDataLevel(constraint); }
  Json Stored() const { return Json::parse(prefs->GetString("DataLevel")); }

  std::shared_ptr<LevelConstraint> constraint;
};

TEST_F(TesselDataLevelTest, AFreshRecordStartsAtTheFirstLevel) {
  UseBuild(41, {2});
  auto level = Load();
  EXPECT_EQ(level->GetCurrentLevel(), 1);
  EXPECT_EQ(level->DisplayLevel(), 1);
  EXPECT_EQ(level->LevelType(), LevelType::Normal);
  EXPECT_EQ(level->GetBuildIndex(), 2);
  EXPECT_EQ(&level->LevelConstraint(), constraint.get());
  EXPECT_FALSE(prefs->HasKey("DataLevel")) << "nothing is written until the record changes";

  level->Save();
  const Json expected = Json::parse(R"({"levelType":0,"displayLevel":1,"isKeyCollected":false,
      "levelTypesIndex":{"Normal":{"levelType":0,"currentLevel":1,"maxLevel":-2147483648}}})");
  EXPECT_EQ(Stored(), expected);
}

TEST_F(TesselDataLevelTest, AStoredRecordIsReadBackAsItWasSaved) {
  UseBuild(41, {2});
  auto level = Load();
  level->IncreaseLevel();
  level->IncreaseLevel();
  level->SetIsKeyCollected(true);
  EXPECT_EQ(data->tesselDataLevel, level) << "the store keeps the object it saved";

  auto again = Load();
  EXPECT_NE(again, level);
  EXPECT_EQ(again->GetCurrentLevel(), 3);
  EXPECT_EQ(again->DisplayLevel(), 3);
  EXPECT_TRUE(again->IsKeyCollected());
  EXPECT_EQ(again->LevelTypesIndex().at(LevelType::Normal).maxLevel, 3);
  EXPECT_EQ(again->ToJson(), level->ToJson());
  EXPECT_EQ(data->tesselDataLevel, again);
}

TEST_F(TesselDataLevelTest, AdvancingClearsTheKeyAndSaves) {
  UseBuild(41, {2});
  auto level = Load();
  level->SetIsKeyCollected(true);
  EXPECT_EQ(Stored()["isKeyCollected"], true) << "writing the key saves";
  level->IncreaseLevel();
  EXPECT_FALSE(level->IsKeyCollected());
  EXPECT_EQ(Stored()["isKeyCollected"], false);
  EXPECT_EQ(Stored()["levelTypesIndex"]["Normal"]["currentLevel"], 2);
  EXPECT_EQ(Stored()["displayLevel"], 2);
}

TEST_F(TesselDataLevelTest, AStoredRecordLackingACategoryGainsAFreshOne) {
  UseBuild(41, {2});
  prefs->SetString("DataLevel", R"({"levelType":0,"displayLevel":7,"isKeyCollected":true,
      "levelTypesIndex":{"Bonus":{"levelType":3,"currentLevel":9,"maxLevel":9}},"future":[1,2]})");
  auto level = Load();
  EXPECT_EQ(level->DisplayLevel(), 7);
  EXPECT_TRUE(level->IsKeyCollected());
  const auto& categories = level->LevelTypesIndex();
  ASSERT_EQ(categories.size(), 1u) << "a category this build lacks is dropped";
  EXPECT_EQ(categories.at(LevelType::Normal).currentLevel, 1);
  EXPECT_EQ(categories.at(LevelType::Normal).maxLevel, INT_MIN);
  EXPECT_EQ(level->GetBuildIndex(), 2);
  EXPECT_TRUE(logs.Lines().empty()) << "an incomplete record is not damage";
}

TEST_F(TesselDataLevelTest, AnUnreadableRecordGivesAFreshOneAndLosesNothingElse) {
  UseBuild(41, {2});
  const std::vector<std::string> damaged = {
      "{",
      "null",
      "[1, 2]",
      "\"DataLevel\"",
      R"({"displayLevel":"seven"})",
      R"({"displayLevel":4294967297})",
      R"({"displayLevel":18446744073709551615})",
      R"({"displayLevel":2.5})",
      R"({"isKeyCollected":1})",
      R"({"levelType":4})",
      R"({"levelType":-1})",
      R"({"levelTypesIndex":[]})",
      R"({"levelTypesIndex":{"Normal":5}})",
      R"({"levelTypesIndex":{"Normal":{"currentLevel":"x"}}})",
  };
  prefs->SetInt("GOLD", 250);
  prefs->SetInt("NumLevel", 9);
  for (const std::string& text : damaged) {
    prefs->SetString("DataLevel", text);
    const size_t linesBefore = logs.Lines().size();
    auto level = Load();
    ASSERT_NE(level, nullptr) << text;
    EXPECT_EQ(level->GetCurrentLevel(), 1) << text;
    EXPECT_EQ(level->DisplayLevel(), 1) << text;
    EXPECT_FALSE(level->IsKeyCollected()) << text;
    ASSERT_EQ(logs.Lines().size(), linesBefore + 1) << text;
    EXPECT_EQ(logs.Lines().back().level, LogLevel::Warning) << "seen with the log switched off";
    EXPECT_NE(logs.Lines().back().text.find(text), std::string::npos)
        << "the message quotes the damaged text";
    EXPECT_EQ(prefs->GetString("DataLevel"), text) << "kept until the record is next saved";
  }
  EXPECT_EQ(prefs->GetInt("GOLD"), 250);
  EXPECT_EQ(prefs->GetInt("NumLevel"), 9);
}

// 41 scenes, levels at 2 to 40: after the 39th level play goes on from the first while the
// level number shown keeps counting.
TEST_F(TesselDataLevelTest, WinningTheLastLevelWrapsToTheFirstAndTheDisplayLevelKeepsCounting) {
  UseBuild(41, {2});
  auto level = Load();
  for (int win = 0; win < 38; ++win) level->IncreaseLevel();
  EXPECT_EQ(level->GetCurrentLevel(), 39);
  EXPECT_EQ(level->GetBuildIndex(), 40);
  EXPECT_EQ(level->DisplayLevel(), 39);

  level->IncreaseLevel();
  EXPECT_EQ(level->GetCurrentLevel(), 1);
  EXPECT_EQ(level->GetBuildIndex(), 2);
  EXPECT_EQ(level->DisplayLevel(), 40);
  EXPECT_EQ(level->LevelTypesIndex().at(LevelType::Normal).maxLevel, 1);

  level->IncreaseLevel();
  EXPECT_EQ(level->GetBuildIndex(), 3);
  EXPECT_EQ(level->DisplayLevel(), 41);
  EXPECT_EQ(Load()->DisplayLevel(), 41) << "saved at every advance";
}

TEST_F(TesselDataLevelTest, SettingALevelClampsItToTheCategory) {
  UseBuild(12, {2});  // ten levels
  struct Row {
    int level;
    int expected;
  };
  const std::vector<Row> rows = {{5, 5}, {10, 10}, {11, 10}, {1000, 10}, {1, 1}, {0, 1}, {-4, 1}};
  auto level = Load();
  for (const Row& row : rows) {
    level->SetLevel(LevelType::Normal, row.level);
    EXPECT_EQ(level->GetCurrentLevel(), row.expected) << row.level;
    EXPECT_EQ(Stored()["levelTypesIndex"]["Normal"]["currentLevel"], row.expected) << "saved";
  }
  level->SetLevel(LevelType::Normal, 10);
  level->SetLevel(LevelType::Normal, true);
  EXPECT_EQ(level->GetCurrentLevel(), 1) << "advancing from the last level wraps";
  level->SetLevel(LevelType::Normal, false);
  EXPECT_EQ(level->GetCurrentLevel(), 1);
}

TEST_F(TesselDataLevelTest, NoCategoryWithAPositiveStartGivesNoBuildIndex) {
  for (int start : {-1, 0}) {
    UseBuild(10, {start});
    EXPECT_EQ(Load()->GetBuildIndex(), -1) << start;
  }
}

TEST_F(TesselDataLevelTest, AMissingConstraintIsReportedAndReplacedByAnEmptyOne) {
  Engine::Log::SetEnabled(true);
  TesselDataLevel level;
  EXPECT_TRUE(level.LevelConstraint().startIndexes.empty());
  EXPECT_TRUE(logs.Contains(LogLevel::Error, "levelConstraint is not set, using default values!"));
  EXPECT_THROW(level.GetBuildIndex(), std::out_of_range) << "the empty constraint has no start index";
}

TEST_F(TesselDataLevelTest, LevelCountsRunToTheNextCategoryOrTheEndOfTheBuild) {
  UseBuild(20, {2, 10});
  const auto second = static_cast<LevelType>(1);
  EXPECT_EQ(constraint->GetLevelCount(LevelType::Normal), 8);
  EXPECT_EQ(constraint->GetLevelCount(second), 10);
  EXPECT_EQ(constraint->GetStartIndex(second), 10);

  constraint->startIndexes = {-1, 10};
  EXPECT_EQ(constraint->GetLevelCount(LevelType::Normal), -1) << "a category without levels";

  constraint->startIndexes = {};
  try {
    constraint->GetLevelCount(LevelType::Normal);
    ADD_FAILURE() << "no exception";
  } catch (const CatalogueError& e) {
    EXPECT_STREQ(e.what(), "startIndexes lacks a value for Normal");
  }
  EXPECT_THROW(constraint->GetStartIndex(LevelType::Normal), std::out_of_range);
}

TEST_F(TesselDataLevelTest, TheSmallestStartIndexIsComputedOnce) {
  UseBuild(20, {9, 3, 14});
  EXPECT_EQ(constraint->startIndex, -1);
  EXPECT_EQ(constraint->GetStartIndex(), 3);
  constraint->startIndexes = {1};
  EXPECT_EQ(constraint->GetStartIndex(), 3) << "cached";
}

}  // namespace
}  // namespace Tessel::Testing
