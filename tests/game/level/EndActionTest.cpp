#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/core/GameFSM.h"
#include "game/core/UiController.h"
#include "game/ui/UIEnd.h"
#include "game/ui/UIUpgrade.h"
#include "tests/game/level/LevelTestWorld.h"

namespace Tessel::Testing {
namespace {

using Lines = std::vector<std::string>;

// The finale of a SANTA level (step 12), entered directly.
class EndActionTest : public LevelTestWorld {
 protected:
  EndActionTest() {
    PlayLevel(TypeLevel::SANTA);
    data->SetNumNow(12);
    TakeLog();
  }
  // The screens' log entries without the "NumNow" suffix.
  Lines Screens() {
    Lines out;
    for (const std::string& line : TakeLog()) out.push_back(line.substr(0, line.find(" @")));
    return out;
  }
  static Lines WithoutPraise(const Lines& lines) {
    Lines out;
    for (const std::string& line : lines)
      if (line.rfind("praise", 0) != 0) out.push_back(line);
    return out;
  }
  static int Praises(const Lines& lines) {
    return static_cast<int>(lines.size() - WithoutPraise(lines).size());
  }
};

TEST_F(EndActionTest, ClosingTheOfferKeepsTheFinishedLookAndOpensTheCameraOneSecondLater) {
  camera->orthographicSize = 6.75f;
  finale->Enter();
  EXPECT_FALSE(objMain->activeSelf());
  EXPECT_TRUE(objFirst->activeSelf());
  StepFor(1.4f);
  EXPECT_EQ(Screens(), Lines{}) << "the offer waits for the 1.5 s zoom-out";
  StepFor(0.2f);
  const Lines offer = Screens();
  EXPECT_EQ(WithoutPraise(offer), Lines{"upgrade"});
  EXPECT_EQ(Praises(offer), 1);
  EXPECT_FLOAT_EQ(camera->orthographicSize, 10);

  finale->ShowCam();
  StepFor(0.9f);
  EXPECT_EQ(Screens(), Lines{});
  StepFor(0.2f);
  EXPECT_EQ(Screens(), Lines{"camera on"});
  EXPECT_EQ(finale->numChoose, 0);
  EXPECT_TRUE(objFirst->activeSelf());
  EXPECT_FALSE(objSecond->activeSelf());
}

TEST_F(EndActionTest, TakingTheUpgradeShowsTheSecondLookWithSparkle) {
  finale->Enter();
  StepFor(1.6f);
  Screens();
  finale->ChangeSecond();
  EXPECT_EQ(finale->numChoose, 1);
  EXPECT_FALSE(objFirst->activeSelf());
  EXPECT_TRUE(objSecond->activeSelf());
  EXPECT_TRUE(fxStar->activeSelf());
  StepFor(1.1f);
  EXPECT_EQ(Screens(), Lines{"camera on"});
}

struct NoUpgradeCase {
  const char* what;
  bool isNotZoomCam;
  float cameraAfter;  // seconds until the camera screen opens
  int praises;
  float size;  // the camera's orthographic size then
};

class NoUpgrade : public EndActionTest, public ::testing::WithParamInterface<NoUpgradeCase> {};

TEST_P(NoUpgrade, CameraScreenFollowsTheFraming) {
  const NoUpgradeCase& c = GetParam();
  finale->isNotZoomCam = c.isNotZoomCam;
  camera->orthographicSize = 5;
  camera->transform().SetPosition({2, 3, -10});
  finale->EnterNoUpgrade();
  EXPECT_TRUE(objMain->activeSelf()) << "no finished look is swapped in";
  StepFor(c.cameraAfter - 0.1f);
  const Lines before = Screens();
  EXPECT_EQ(WithoutPraise(before), Lines{});
  StepFor(0.2f);
  const Lines lines = Screens();
  EXPECT_EQ(WithoutPraise(lines), Lines{"camera on"});
  EXPECT_EQ(Praises(before) + Praises(lines), c.praises);
  EXPECT_NEAR(camera->orthographicSize, c.size, 1e-4);
  EXPECT_NEAR(camera->transform().position().y, c.isNotZoomCam ? 3 : -1.8f, 1e-4);
  EXPECT_EQ(finale->numChoose, 0);
}

INSTANTIATE_TEST_SUITE_P(Framing, NoUpgrade,
                         ::testing::Values(NoUpgradeCase{"KeepsFraming", true, 1, 0, 5},
                                           NoUpgradeCase{"ZoomsOut", false, 2.5f, 1, 10}),
                         [](const auto& info) { return std::string(info.param.what); });

TEST_F(EndActionTest, TwoCameraTapsEndTheLevelOnce) {
  finale->GoWin();
  finale->GoWin();
  EXPECT_EQ(Screens(), (Lines{"camera off", "camera off"}));
  EXPECT_EQ(LevelManager::Instance()->Result(), LevelResult::Win);
  EXPECT_TRUE(logs.Contains(Engine::LogLevel::Warning, "Level has already ended"));
  StepFor(0.25f);
  EXPECT_EQ(gameManager->GameStateController().CurrentGameState(), GameState::IN_GAME)
      << "the end waits 0.3 s";
  StepFor(0.1f);
  EXPECT_EQ(gameManager->GameStateController().CurrentGameState(), GameState::END_GAME);
  EXPECT_EQ(data->GetNumNow(), 0) << "a won level starts from its first step next time";
  EXPECT_EQ(finale->numChoose, 0) << "the win screen still reads the look";
}

// The finale with the real upgrade and camera screens of the main scene.
class FinaleScreensTest : public LevelTestWorld {
 protected:
  FinaleScreensTest() {
    finaleScreens = true;
    Engine::World::BuildScope scope(*world, world->GetSceneByBuildIndex(1));
    upgrade = &Engine::GameObject::Create("UIUpgrade", nullptr, true).AddComponent<UI::UIUpgrade>();
    upgrade->gameObject().SetActive(false);
    cameraScreen = &Engine::GameObject::Create("UIEnd", nullptr, true).AddComponent<UI::UIEnd>();
    cameraScreen->gameObject().SetActive(false);
    gameManager->uiController->uiUpgrade = upgrade;
    gameManager->uiController->uiEnd = cameraScreen;
  }
  // Plays a level's finale up to its upgrade offer.
  void OpenOffer() {
    PlayLevel(TypeLevel::SANTA);
    finale->Enter();
    StepFor(1.6f);
    ASSERT_TRUE(upgrade->IsShow());
  }
  UI::UIUpgrade* upgrade = nullptr;
  UI::UIEnd* cameraScreen = nullptr;
};

TEST_F(FinaleScreensTest, FirstUpgradeIsFreeLaterOnesWaitForAVideo) {
  OpenOffer();
  EXPECT_FALSE(upgrade->isWatchVideo) << "the first finale of an installation upgrades for free";
  upgrade->OnClickBtnUpgrade();
  EXPECT_EQ(finale->numChoose, 1);
  EXPECT_TRUE(objSecond->activeSelf());
  EXPECT_FALSE(upgrade->IsShow());
  StepFor(1.1f);
  ASSERT_TRUE(cameraScreen->IsShow());

  cameraScreen->OnClickBtnCam();
  cameraScreen->OnClickBtnCam();
  EXPECT_FALSE(cameraScreen->IsShow());
  EXPECT_EQ(LevelManager::Instance()->Result(), LevelResult::Win);
  StepFor(0.4f);
  EXPECT_EQ(gameManager->GameStateController().CurrentGameState(), GameState::END_GAME);

  OpenOffer();
  EXPECT_TRUE(upgrade->isWatchVideo) << "later finales ask for a rewarded video";
  upgrade->OnClickBtnUpgrade();  // no video can be shown here
  EXPECT_EQ(finale->numChoose, 0);
  EXPECT_TRUE(upgrade->IsShow()) << "the offer stays open without the video";
  upgrade->OnClickBtnClose();
  StepFor(1.1f);
  EXPECT_TRUE(cameraScreen->IsShow()) << "closing keeps the finished look and opens the camera";
  EXPECT_EQ(finale->numChoose, 0);
  EXPECT_TRUE(objFirst->activeSelf());
}

}  // namespace
}  // namespace Tessel::Testing
