#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "content/ui/LobbyBuilder.h"
#include "engine/ui/EventSystem.h"
#include "game/core/LevelManager.h"
#include "game/ui/UiMainLobby.h"
#include "tests/game/audio/SoundTestWorld.h"
#include "tests/game/core/CoreTestWorld.h"

namespace Tessel::Testing {
namespace {

using UI::UiMainLobby;

// Taps a control by its object's name, as the simulator's scripts do.
bool Tap(const std::string& name) {
  Engine::Button* button = Engine::EventSystem::Current().FindClickable(name);
  return button && button->Click();
}

// ----- the play button, with the game manager and the build's level scenes -----

class LobbyFlowTest : public CoreTestWorld {
 protected:
  LobbyFlowTest() : lobby(Content::LobbyBuilder::Build()) {
    gameManager->uiController->uiMainLobby = &lobby;
    ShowLobby();
  }
  // What the screen registry does at start-up and whenever a level is left.
  void ShowLobby() {
    lobby.Show(true, true);
    world->Step(kFrame);
  }
  void WinAndLeave() {
    LevelManager::Instance()->StartLevel();
    StepFor(0.5f);
    gameManager->ExitLevelNow();
    world->Step(kFrame);
    ShowLobby();
  }

  UiMainLobby& lobby;
};

struct PlayCase {
  const char* name;
  friend void PrintTo(const PlayCase& c, std::ostream* out) { *out << c.name; }
  int levelsWon;  // by playing from the lobby, before the tap under test
  int expectedBuildIndex;
};

class LobbyPlayTest : public LobbyFlowTest, public ::testing::WithParamInterface<PlayCase> {};

TEST_P(LobbyPlayTest, PlayLoadsTheStoredLevelAndHidesTheLobby) {
  const PlayCase& c = GetParam();
  for (int i = 0; i < c.levelsWon; ++i) {
    ASSERT_TRUE(Tap("btnHide"));
    StepFor(3 * kFrame);
    WinAndLeave();
  }
  ASSERT_TRUE(lobby.IsShow());

  ASSERT_TRUE(Tap("btnHide"));
  EXPECT_FALSE(lobby.IsShow());
  EXPECT_FALSE(lobby.gameObject().activeSelf()) << "the lobby goes at once, before the level has loaded";
  EXPECT_TRUE(gameManager->IsLevelLoading());
  EXPECT_EQ(gameManager->numLevelNow, c.expectedBuildIndex);
  EXPECT_EQ(data->GetNumLevel(), c.expectedBuildIndex);
  EXPECT_TRUE(LoadingShown());

  StepFor(3 * kFrame);
  EXPECT_EQ(LoadedScenes(), (std::vector<int>{1, c.expectedBuildIndex}));
  EXPECT_FALSE(gameManager->IsLevelLoading()) << "the level registered";
}

INSTANTIATE_TEST_SUITE_P(Progress, LobbyPlayTest,
                         ::testing::Values(PlayCase{"FreshInstallLoadsTheFirstLevel", 0, 2},
                                           PlayCase{"AfterWinningItLoadsTheNext", 1, 3}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LobbyFlowTest, ShowingAgainRevealsThePlayButtonAndKeepsOneHandlerPerButton) {
  lobby.btnHide->gameObject().SetActive(false);
  lobby.Show(false, true);
  lobby.Show(true, true);
  EXPECT_TRUE(lobby.btnHide->gameObject().activeSelf());
  for (const auto* button : {&lobby.btnHide, &lobby.btnLevel, &lobby.btnInsta, &lobby.btnSetting})
    EXPECT_EQ((*button)->onClick.ListenerCount(), 1) << (*button)->gameObject().name;
  EXPECT_EQ(lobby.BtnPlay(), lobby.btnHide.Get());
}

TEST_F(LobbyFlowTest, DesignerControlsHideAndShowTheLobbyByName) {
  EXPECT_TRUE(lobby.gameObject().SendMessage("ShowAniHide"));
  EXPECT_FALSE(lobby.IsShow());
  EXPECT_FALSE(lobby.gameObject().activeSelf());
  EXPECT_TRUE(lobby.Invoke("ActiveMainLobby"));
  EXPECT_TRUE(lobby.IsShow());
  EXPECT_TRUE(lobby.gameObject().activeSelf());
}

TEST_F(LobbyFlowTest, HackAddsAHundredThousandCoins) {
  data->SetGold(7);
  EXPECT_TRUE(lobby.Invoke("Hack"));
  EXPECT_EQ(data->GetGold(), 100007);
}

TEST_F(LobbyFlowTest, TheOtherButtonsLoadNothingAndKeepTheLobby) {
  for (const char* name : {"btnLevel", "btnInsta", "btnSetting"}) {
    ASSERT_TRUE(Tap(name)) << name;
    EXPECT_TRUE(lobby.IsShow()) << name;
    EXPECT_FALSE(gameManager->IsLevelLoading()) << name;
  }
}

// ----- the click sound -----

class LobbySoundTest : public SoundTestWorld, public ::testing::WithParamInterface<const char*> {
 protected:
  LobbySoundTest() {
    world->SetSceneTable({{"Startup", {}}, {"Main", {}}, {"Level1", {}}});
    lobby = &Content::LobbyBuilder::Build();
    lobby->Show(true, true);
    Run(frame);
  }
  UiMainLobby* lobby = nullptr;
};

TEST_P(LobbySoundTest, EveryButtonClicks) {
  const size_t startsBefore = output.History().size();
  ASSERT_TRUE(Tap(GetParam()));
  Run(frame);
  ASSERT_EQ(output.History().size(), startsBefore + 1);
  EXPECT_EQ(LastStart(), "AudioClickBtn");
}

INSTANTIATE_TEST_SUITE_P(Buttons, LobbySoundTest,
                         ::testing::Values("btnHide", "btnLevel", "btnInsta", "btnSetting"));

TEST_F(LobbySoundTest, PlayWithoutAGameManagerWarnsAndStaysInTheLobby) {
  Engine::Log::SetEnabled(true);
  world->DestroyImmediate(&gameManager->gameObject());
  ASSERT_TRUE(Tap("btnHide"));
  EXPECT_TRUE(lobby->IsShow());
  EXPECT_TRUE(logs.Contains(Engine::LogLevel::Warning, "play needs the GameManager"));
}

}  // namespace
}  // namespace Tessel::Testing
