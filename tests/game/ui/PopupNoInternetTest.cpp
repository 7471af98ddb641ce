#include <gtest/gtest.h>

#include <memory>

#include "engine/time/Time.h"
#include "game/services/VeltoRemoteConfig.h"
#include "game/ui/PopupNoInternet.h"
#include "tests/game/services/ServicesTestWorld.h"
#include "tests/game/ui/PopupTestWorld.h"

namespace Tessel::Testing {
namespace {

using Engine::Reachability;
using Engine::Time;
using UI::PopupNoInternet;

class PopupNoInternetTest : public PopupTestWorld {
 protected:
  void Build() {
    blocker = &Content::PopupBuilder::BuildNoInternet(nullptr);
    world->Step(kFrame);  // the first check
  }
  // Seconds of real time until the blocker shows `blocking`, at most `limit`; -1 if it never does.
  float SecondsUntil(bool blocking, float limit) {
    for (float t = 0; t <= limit; t += kFrame) {
      if (blocker->IsBlocking() == blocking) return t;
      world->Step(kFrame);
    }
    return -1;
  }

  PopupNoInternet* blocker = nullptr;
};

TEST_F(PopupNoInternetTest, OfflineBlocksAndFreezesWithinASecondAndTheNextCheckOnlineLetsGo) {
  Reachability::SetReachable(false);
  Build();
  EXPECT_TRUE(blocker->IsBlocking()) << "the first check is on the first frame";
  EXPECT_EQ(Time::timeScale(), 0);

  Reachability::SetReachable(true);
  const float released = SecondsUntil(false, 2);
  EXPECT_GE(released, 0) << "offline, the checks come every second";
  EXPECT_LE(released, 1.05f);
  EXPECT_EQ(Time::timeScale(), 1);

  // Online, the next check is 10 s away: a loss is seen at that check, not before.
  Reachability::SetReachable(false);
  const float blocked = SecondsUntil(true, 11);
  EXPECT_GE(blocked, 9.9f);
  EXPECT_LE(blocked, 10.05f);
  EXPECT_EQ(Time::timeScale(), 0);
}

TEST_F(PopupNoInternetTest, OnlineEveryCheckSetsTheTimeScaleBackToOne) {
  Build();
  EXPECT_FALSE(blocker->IsBlocking());
  for (int check = 0; check < 3; ++check) {
    SCOPED_TRACE(check);
    gameManager->Pause();  // as the settings panel does
    StepFor(9.5f);
    EXPECT_EQ(Time::timeScale(), 0) << "no check between two";
    StepFor(0.6f);
    EXPECT_EQ(Time::timeScale(), 1) << "the check 10 s after the last one ends the pause";
    EXPECT_FALSE(blocker->IsBlocking());
  }
}

TEST_F(PopupNoInternetTest, TheRemoteSwitchOffMeansTheBlockerNeverShows) {
  auto remote = std::make_unique<FakeRemoteConfig>();
  remote->values = {{PopupNoInternet::kCheckKey, "false"}};
  Sdk::Services::Install<Sdk::IRemoteConfig>(std::move(remote));
  VeltoRemoteConfig::RemoteConfigFirebaseInit();
  world->Step(kFrame);
  ASSERT_TRUE(VeltoRemoteConfig::InitSuccess());

  Reachability::SetReachable(false);
  Build();
  EXPECT_EQ(SecondsUntil(true, 25), -1);
  EXPECT_EQ(Time::timeScale(), 1);
}

}  // namespace
}  // namespace Tessel::Testing
