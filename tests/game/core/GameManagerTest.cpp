#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "engine/time/Time.h"
#include "game/core/GameFSM.h"
#include "tests/game/core/CoreTestWorld.h"

namespace Tessel::Testing {
namespace {

using Engine::LogLevel;
using Lines = std::vector<std::string>;

class GameManagerTest : public CoreTestWorld {
 protected:
  GameState CurrentState() const {
    return static_cast<GameState>(gameManager->GameStateController().GetCurrentState());
  }
  // Ends the level as the finale does and waits out the delayed end.
  void WinLevel() {
    LevelManager::Instance()->StartLevel();
    StepFor(0.5f);
  }
};

TEST_F(GameManagerTest, MainSceneStartsWithoutAStateAndLoadsNothing) {
  EXPECT_EQ(gameManager->GameStateController().GetCurrentState(), -1);
  EXPECT_EQ(gameManager->GameStateController().Name(), "Game FSM");
  EXPECT_FALSE(logEnabledAfterCreation) << "the game manager switches diagnostic logging off";
  EXPECT_EQ(LoadedScenes(), (std::vector<int>{1}));
  EXPECT_EQ(data->GetNumLevel(), 2) << "a fresh install's play button loads the first level scene";
  EXPECT_TRUE(lobby->IsShow()) << "the main scene opens on the lobby";
  EXPECT_TRUE(gameManager->CheckTimeOpenAds()) << "the countdown starts at 0";
}

TEST_F(GameManagerTest, RegistrationPassesThroughTheLobbyIntoTheLevelInOneCall) {
  lobby->Show(false, true);  // as the play button does
  stateLines.clear();
  gameManager->LoadChooseLevel(data->GetNumLevel() - 1);
  EXPECT_TRUE(gameManager->IsLevelLoading());
  EXPECT_TRUE(LoadingShown());
  EXPECT_EQ(gameManager->numLevelNow, 2);

  world->Step(kFrame);  // the level scene is built; its manager has not started yet
  EXPECT_EQ(LoadedScenes(), (std::vector<int>{1, 2}));
  EXPECT_TRUE(stateLines.empty());
  EXPECT_TRUE(gameManager->IsLevelLoading());

  world->Step(kFrame);  // its manager starts and registers
  // The lobby's own action switches on before later actions of LOBBY are entered, so the
  // probe there only sees the exit; the overlay closes after the level has been entered.
  EXPECT_EQ(stateLines, (Lines{"lobby open", "lobby close", "exit LOBBY loading:on inGame:0 level:1",
                               "enter IN_GAME loading:on inGame:1 level:1"}));
  EXPECT_FALSE(lobby->IsShow());
  EXPECT_FALSE(LoadingShown());
  EXPECT_FALSE(gameManager->IsLevelLoading());
  EXPECT_EQ(CurrentState(), GameState::IN_GAME);
  EXPECT_EQ(gameManager->GameStateController().CurrentGameState(), GameState::IN_GAME);
  ASSERT_NE(LevelManager::Instance(), nullptr);
  EXPECT_EQ(gameManager->LevelManager(), LevelManager::Instance());
  EXPECT_EQ(LevelManager::Instance()->Result(), LevelResult::NotDecided);
}

TEST_F(GameManagerTest, NoMachinePassRunsWhileALevelLoads) {
  PlayLevel(1);
  gameManager->LoadChooseLevel(2);
  const int before = probes[1]->lateUpdates;
  world->Step(kFrame);
  EXPECT_EQ(probes[1]->lateUpdates, before);
  EXPECT_EQ(LoadedScenes(), (std::vector<int>{1, 3}))
      << "the old level scene is unloaded, the new one loaded";
}

struct WinCase {
  const char* what;
  int advancesBefore;  // levels won before, without playing them
  int chosenLevel;     // argument of LoadChooseLevel
  int currentAfter;    // CurrentLevel after the win
  int displayAfter;    // DisplayLevel after the win
  int numLevelAfter;   // NumLevel after the win
  friend void PrintTo(const WinCase& c, std::ostream* out) { *out << c.what; }
};

class GameManagerWinTest : public GameManagerTest, public ::testing::WithParamInterface<WinCase> {};

TEST_P(GameManagerWinTest, WinAdvancesOnlyTheCurrentLevel) {
  const WinCase& c = GetParam();
  for (int i = 0; i < c.advancesBefore; ++i) gameManager->IncreaseLevel();
  const int currentBefore = gameManager->CurrentLevel();
  PlayLevel(c.chosenLevel);
  EXPECT_EQ(data->GetNumLevel(), c.chosenLevel + 1) << "the chosen level is what the play button loads next";
  data->SetNumNow(4);  // the level controller saved a step
  stateLines.clear();

  WinLevel();
  EXPECT_EQ(CurrentState(), GameState::END_GAME);
  EXPECT_EQ(LevelManager::Instance()->Result(), LevelResult::Win);
  ASSERT_EQ(stateLines.size(), 2u);
  EXPECT_EQ(stateLines[1], "enter END_GAME loading:off inGame:0 level:" + std::to_string(currentBefore))
      << "the win screen opens while the counters still hold their old values";
  EXPECT_EQ(gameManager->CurrentLevel(), c.currentAfter);
  EXPECT_EQ(gameManager->DataLevel().DisplayLevel(), c.displayAfter);
  EXPECT_EQ(data->GetNumLevel(), c.numLevelAfter);
  EXPECT_EQ(data->GetNumNow(), 0) << "the next level starts at its first step";
  std::string why;
  auto stored = TesselDataLevel::FromJson(prefs->GetString("DataLevel"), why);
  ASSERT_TRUE(stored) << why;
  EXPECT_EQ(stored->displayLevel, c.displayAfter) << "the level data saved itself";
}

INSTANTIATE_TEST_SUITE_P(Levels, GameManagerWinTest,
                         ::testing::Values(WinCase{"current_level", 0, 1, 2, 2, 3},
                                           WinCase{"replayed_earlier_level", 1, 1, 2, 2, 3},
                                           WinCase{"last_level_wraps_to_the_first", 1, 2, 1, 3, 2}),
                         [](const auto& info) { return std::string(info.param.what); });

TEST_F(GameManagerTest, TheEndComesAfterPointThreeSecondsOfGameTime) {
  PlayLevel(1);
  LevelManager::Instance()->StartLevel();
  StepFor(0.25f);
  EXPECT_EQ(CurrentState(), GameState::IN_GAME);

  gameManager->Pause();
  StepFor(1.0f);
  EXPECT_EQ(CurrentState(), GameState::IN_GAME) << "paused game time holds the end back";

  gameManager->Resume();
  StepFor(0.1f);
  EXPECT_EQ(CurrentState(), GameState::END_GAME);
}

// Every stored value but NumLevel.
std::vector<std::pair<std::string, Engine::PreferenceStore::Value>> OtherValues(
    const Engine::PreferenceStore& prefs) {
  std::vector<std::pair<std::string, Engine::PreferenceStore::Value>> values;
  for (const auto& entry : prefs.All())
    if (entry.key != "NumLevel") values.emplace_back(entry.key, entry.value);
  return values;
}

class StoredNumLevelTest : public GameManagerTest, public ::testing::WithParamInterface<int> {};

// A NumLevel outside the scene table (an older build's, or a damaged one) left the play button
// on "Loading..." for good, in every later run too.
TEST_P(StoredNumLevelTest, OutsideTheSceneTableThePlayButtonLoadsTheCurrentLevel) {
  gameManager->IncreaseLevel();  // the progression is at the second level, build index 3
  data->SetNumLevel(GetParam());
  const auto before = OtherValues(*prefs);
  gameManager->LoadChooseLevel(data->GetNumLevel() - 1);
  EXPECT_EQ(gameManager->numLevelNow, 3);
  EXPECT_TRUE(logs.Contains(LogLevel::Warning, "is no level scene"));
  world->Step(kFrame);
  world->Step(kFrame);
  EXPECT_EQ(LoadedScenes(), (std::vector<int>{1, 3}));
  EXPECT_FALSE(LoadingShown()) << "the level registered and the overlay closed";
  EXPECT_EQ(data->GetNumLevel(), 3) << "the stored value is mended, so the next run loads too";
  EXPECT_EQ(OtherValues(*prefs), before) << "nothing else in the store changes";
}

INSTANTIATE_TEST_SUITE_P(Values, StoredNumLevelTest, ::testing::Values(4, 99, 1, 0, -7));

TEST_F(GameManagerTest, OnlyTheFirstEndRequestEndsTheLevel) {
  PlayLevel(1);
  stateLines.clear();
  LevelManager& level = *LevelManager::Instance();
  level.StartLevel();
  level.EndGame(LevelResult::Lose);
  level.StartLevel();
  StepFor(1.0f);

  EXPECT_EQ(level.Result(), LevelResult::Win);
  EXPECT_EQ(std::count(stateLines.begin(), stateLines.end(), "enter END_GAME loading:off inGame:0 level:1"),
            1)
      << "one delayed end only";
  EXPECT_TRUE(
      logs.Contains(LogLevel::Warning,
                    "Level has already ended with result $Win but another request for result $Lose is "
                    "still being sent!"));
  EXPECT_TRUE(logs.Contains(LogLevel::Warning,
                            "Level has already ended with result $Win but another request for result $Win is "
                            "still being sent!"));
  EXPECT_EQ(gameManager->CurrentLevel(), 2);
}

struct LoadLevelCase {
  const char* what;
  int startIndex;  // the level data's build index with a fresh record
  bool loads;
  friend void PrintTo(const LoadLevelCase& c, std::ostream* out) { *out << c.what; }
};

class GameManagerLoadLevelTest : public GameManagerTest,
                                 public ::testing::WithParamInterface<LoadLevelCase> {};

TEST_P(GameManagerLoadLevelTest, LoadsOnlyLevelScenes) {
  const LoadLevelCase& c = GetParam();
  gameManager->levelConstraint->startIndexes = {c.startIndex};
  gameManager->LoadLevel();
  world->Step(kFrame);
  world->Step(kFrame);

  const std::string error = "No valid scene is found! \nFailed build index: " + std::to_string(c.startIndex);
  EXPECT_EQ(logs.Contains(LogLevel::Error, error), !c.loads);
  EXPECT_EQ(LoadedScenes(), c.loads ? (std::vector<int>{1, c.startIndex}) : (std::vector<int>{1}));
  EXPECT_FALSE(gameManager->IsLevelLoading());
  EXPECT_FALSE(LoadingShown());
  EXPECT_EQ(CurrentState(), GameState::IN_GAME)
      << "a refused index still sends the machine through the lobby";
  EXPECT_EQ(gameManager->numLevelNow, c.loads ? c.startIndex : 1);
  EXPECT_EQ(data->GetNumLevel(), 2) << "LoadLevel does not store NumLevel";
}

INSTANTIATE_TEST_SUITE_P(Indexes, GameManagerLoadLevelTest,
                         ::testing::Values(LoadLevelCase{"scene_count", 4, false},
                                           LoadLevelCase{"main_scene", 1, false},
                                           LoadLevelCase{"last_level", 3, true}),
                         [](const auto& info) { return std::string(info.param.what); });

TEST_F(GameManagerTest, ExitLevelNowKeepsTheSavedStepForThisRun) {
  PlayLevel(1);
  data->SetNumNow(3);
  gameManager->ExitLevelNow();
  EXPECT_FALSE(gameManager->isInGame);
  EXPECT_TRUE(lobby->IsShow());
  world->Step(kFrame);
  EXPECT_EQ(LoadedScenes(), (std::vector<int>{1}));
  EXPECT_EQ(LevelManager::Instance(), nullptr);
  EXPECT_EQ(CurrentState(), GameState::IN_GAME) << "the machine waits for the next registration";
  EXPECT_EQ(data->GetNumNow(), 3);

  PlayLevel(data->GetNumLevel() - 1);
  EXPECT_EQ(LoadedScenes(), (std::vector<int>{1, 2}));
  EXPECT_TRUE(gameManager->isInGame);
  EXPECT_EQ(data->GetNumNow(), 3) << "the level resumes at its saved step";
}

TEST_F(GameManagerTest, RestartInMidLevelStartsItOver) {
  gameManager->IncreaseLevel();
  PlayLevel(data->GetNumLevel() - 1);
  data->SetNumNow(3);
  const int numLevel = data->GetNumLevel();

  Relaunch();
  EXPECT_EQ(data->GetNumNow(), 0);
  EXPECT_EQ(gameManager->CurrentLevel(), 2) << "the level data is read back from the store";
  EXPECT_EQ(data->GetNumLevel(), numLevel);
  PlayLevel(data->GetNumLevel() - 1);
  EXPECT_EQ(LoadedScenes(), (std::vector<int>{1, numLevel}));
  EXPECT_EQ(CurrentState(), GameState::IN_GAME);
}

TEST_F(GameManagerTest, PauseFreezesGameTimeAndTheInterstitialCountdown) {
  int paused = 0, resumed = 0;
  gameManager->GamePaused.AddListener([&] { ++paused; });
  gameManager->GameResumed.AddListener([&] { ++resumed; });
  gameManager->ResetTimeOpenAds();
  EXPECT_FLOAT_EQ(gameManager->timeOpenAds, 15);
  EXPECT_FALSE(gameManager->CheckTimeOpenAds());

  gameManager->Pause();
  EXPECT_EQ(paused, 1);
  EXPECT_TRUE(gameManager->isStopUpdate);
  EXPECT_EQ(Engine::Time::timeScale(), 0);
  StepFor(20);
  EXPECT_FLOAT_EQ(gameManager->timeOpenAds, 15);

  gameManager->Resume();
  EXPECT_EQ(resumed, 1);
  EXPECT_FALSE(gameManager->isStopUpdate);
  EXPECT_EQ(Engine::Time::timeScale(), 1);
  StepFor(14.5f);
  EXPECT_FALSE(gameManager->CheckTimeOpenAds());
  StepFor(0.6f);
  EXPECT_TRUE(gameManager->CheckTimeOpenAds());
}

TEST_F(GameManagerTest, ChangeStateRecordsEveryValueButEntersOnlyKnownStates) {
  FSM::GameFSM& machine = gameManager->GameStateController();
  machine.ChangeState(GameState::END_GAME);
  stateLines.clear();
  machine.ChangeState(static_cast<GameState>(7));
  EXPECT_TRUE(logs.Contains(LogLevel::Error, "7 has not been set up."));
  EXPECT_EQ(machine.CurrentGameState(), static_cast<GameState>(7));
  EXPECT_EQ(CurrentState(), GameState::END_GAME);
  EXPECT_TRUE(stateLines.empty());

  machine.ChangeState(GameState::END_GAME);
  EXPECT_EQ(stateLines, (Lines{"exit END_GAME loading:off inGame:0 level:1",
                               "enter END_GAME loading:off inGame:0 level:1"}))
      << "changing to the current state leaves and enters it again";
}

}  // namespace
}  // namespace Tessel::Testing
