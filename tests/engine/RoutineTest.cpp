/*
 * Tests coroutine routines that belong to a component and advance as the world steps. The Host
 * component offers small routines that append to a log at each stage, so a test starts one, steps
 * the world, and reads from the log how far it got. Further tests cover pausing, cancelling, and
 * owners that are destroyed or deactivated.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/World.h"

using namespace Engine;

namespace {

constexpr float kRoutineFrame = 1 / 60.f;

class Host : public Component {
 public:
  std::vector<std::string> log;

  Routine Waits(float scaled, float real) {
    log.push_back("begin");
    co_await WaitSeconds{scaled};
    log.push_back("scaled");
    co_await WaitRealSeconds{real};
    log.push_back("real");
  }
  Routine Frames() {
    for (int i = 0; i < 3; ++i) {
      log.push_back("frame" + std::to_string(i));
      co_await NextFrame{};
    }
  }
  Routine Child() {
    co_await WaitSeconds{0.1f};
    log.push_back("child");
  }
  Routine Parent() {
    co_await Child();
    log.push_back("parent");
  }
  // Reads the flag through the pointer at each check, so the caller's variable must outlive the
  // routine.
  Routine UntilFlag(const bool* flag) {
    co_await WaitUntil{[flag] { return *flag; }};
    log.push_back("flag");
  }
};

class RoutineTest : public ::testing::Test {
 protected:
  void Run(float seconds) {
    // The small margin stops rounding in the summed t from adding a frame: 0.1 s is meant to be 6
    // steps.
    for (float t = 0; t < seconds - 1e-4f; t += kRoutineFrame) world.Step(kRoutineFrame);
  }
  World world;
  // Must stay below world, because members are built in declaration order and Create needs a
  // world.
  Host& host = GameObject::Create("host").AddComponent<Host>();
};

TEST_F(RoutineTest, RunsAtOnceToFirstWaitThenResumesOnTime) {
  host.StartRoutine(host.Waits(0.5f, 0.25f));
  EXPECT_EQ(host.log, (std::vector<std::string>{"begin"}));
  Run(0.45f);
  EXPECT_EQ(host.log.size(), 1u);
  Run(0.1f);
  EXPECT_EQ(host.log.back(), "scaled");
  Run(0.3f);
  EXPECT_EQ(host.log.back(), "real");
}

TEST_F(RoutineTest, PauseStopsScaledWaitsButNotRealOnes) {
  host.StartRoutine(host.Waits(0.1f, 0.3f));
  Run(0.2f);
  ASSERT_EQ(host.log.back(), "scaled");
  Time::SetTimeScale(0);
  Run(0.3f);
  EXPECT_EQ(host.log.back(), "real") << "real-time wait runs while paused";

  Host& other = GameObject::Create("other").AddComponent<Host>();
  other.StartRoutine(other.Waits(0.1f, 0.1f));
  Run(1.0f);
  EXPECT_EQ(other.log, (std::vector<std::string>{"begin"})) << "scaled wait stands still while paused";
  Time::SetTimeScale(1);
  // The scaled wait ends after about 0.1 s, and the real one that follows needs another 0.1 s, so
  // "scaled" is still the last entry at 0.15 s.
  Run(0.15f);
  EXPECT_EQ(other.log.back(), "scaled");
}

TEST_F(RoutineTest, NextFrameResumesOncePerFrame) {
  host.StartRoutine(host.Frames());
  world.Step(kRoutineFrame);
  world.Step(kRoutineFrame);
  // The first entry is written by StartRoutine itself, so two steps are enough for three.
  EXPECT_EQ(host.log, (std::vector<std::string>{"frame0", "frame1", "frame2"}));
}

TEST_F(RoutineTest, AwaitingARoutineWaitsForItsEnd) {
  host.StartRoutine(host.Parent());
  Run(0.2f);
  EXPECT_EQ(host.log, (std::vector<std::string>{"child", "parent"}));
}

TEST_F(RoutineTest, WaitUntilChecksEveryFrame) {
  bool flag = false;
  host.StartRoutine(host.UntilFlag(&flag));
  Run(0.1f);
  EXPECT_TRUE(host.log.empty());
  flag = true;
  world.Step(kRoutineFrame);
  EXPECT_EQ(host.log, (std::vector<std::string>{"flag"}));
}

TEST_F(RoutineTest, DestroyedOrDeactivatedOwnerNeverResumes) {
  int calls = 0;
  host.StartRoutine(Routine::Delay(0.1f, [&] { ++calls; }));
  Host& second = GameObject::Create("second").AddComponent<Host>();
  second.StartRoutine(Routine::Delay(0.1f, [&] { ++calls; }));
  world.Destroy(&host.gameObject());
  second.gameObject().SetActive(false);
  Run(0.5f);
  // Reactivation must not revive the routine: deactivating dropped it instead of pausing it.
  second.gameObject().SetActive(true);
  Run(0.5f);
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(world.routines.Count(), 0u);
}

TEST_F(RoutineTest, StopCancelsOnlyThatRoutine) {
  int a = 0, b = 0;
  RoutineHandle ha = host.StartRoutine(Routine::Repeat(0.1f, [&] { ++a; }));
  host.StartRoutine(Routine::Repeat(0.1f, [&] { ++b; }));
  Run(0.25f);
  host.StopRoutine(ha);
  EXPECT_FALSE(ha.IsRunning());
  Run(0.3f);
  // Ticks at 0.1 and 0.2 come before the stop at 0.25; b goes on to 0.55 and gets five.
  EXPECT_EQ(a, 2);
  EXPECT_EQ(b, 5);
}

TEST_F(RoutineTest, ARoutineMayStopItselfAndItsOwner) {
  RoutineHandle self;
  int after = 0;
  self = host.StartRoutine(Routine::Delay(0.05f, [&] {
    host.StopAllRoutines();
    host.gameObject().SetActive(false);
    // Counted last, to show that the callback runs to its end after cancelling its own routine.
    ++after;
  }));
  Run(0.2f);
  EXPECT_EQ(after, 1);
  EXPECT_FALSE(self.IsRunning());
}

}  // namespace
