// How the autoplay bot tells the level it won from the next one.
#include <gtest/gtest.h>

#include "app/host/bot/WonLevel.h"
#include "tests/game/core/CoreTestWorld.h"

namespace Tessel::Testing {
namespace {

using WonLevelTest = CoreTestWorld;

TEST_F(WonLevelTest, TheSameLevelPlayedAgainIsANewLevelEvenAtTheWonOnesAddress) {
  PlayLevel(1);
  LevelManager::Instance()->StartLevel();  // wins
  StepFor(0.35f);
  ASSERT_EQ(gameManager->GameStateController().GetCurrentState(), static_cast<int>(GameState::END_GAME));
  const Host::WonLevel won;
  const LevelManager* wonAt = LevelManager::Instance();
  EXPECT_FALSE(won.GaveWay()) << "the win screen is still up";

  // A replay: the scene of the won level goes and the same scene comes again. The allocator
  // usually hands the new level manager the memory the old one had.
  gameManager->LoadChooseLevel(1);
  EXPECT_FALSE(won.GaveWay()) << "the next level has not begun";
  world->Step(kFrame);
  world->Step(kFrame);
  ASSERT_EQ(gameManager->GameStateController().GetCurrentState(), static_cast<int>(GameState::IN_GAME));
  EXPECT_TRUE(won.GaveWay()) << (LevelManager::Instance() == wonAt ? "the new level has the old one's address"
                                                                   : "the new level has its own address");
}

}  // namespace
}  // namespace Tessel::Testing
