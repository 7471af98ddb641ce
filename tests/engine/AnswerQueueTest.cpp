#include <gtest/gtest.h>

#include <chrono>
#include <limits>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/platform/AnswerQueue.h"
#include "engine/platform/Settings.h"

using Engine::AnswerQueue;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

class AnswerQueueTest : public ::testing::Test {
 protected:
  void SetUp() override { Engine::Settings::Reset(); }
  void TearDown() override {
    for (auto& worker : workers) worker.join();
    world.reset();
    Engine::Settings::Reset();
  }

  void NewWorld(AnswerQueue::Delivery delivery, uint64_t seed) {
    world.reset();
    world = std::make_unique<Engine::World>();
    AnswerQueue::Current().SetDelivery(delivery, seed);
  }
  double Now() const { return world->time.unscaledTime; }

  // Asks at the current game time; the worker answers after `workerDelay` of real time (only
  // ever to make it late, never asserted on). Returns where the game time of the answer goes.
  std::shared_ptr<std::optional<double>> Ask(std::chrono::milliseconds workerDelay, bool timedOut = false,
                                             double timeout = std::numeric_limits<double>::infinity()) {
    auto ranAt = std::make_shared<std::optional<double>>();
    auto slot = AnswerQueue::Current().Open({"test", timeout});
    Engine::World* w = world.get();
    workers.emplace_back([slot, ranAt, w, workerDelay, timedOut] {
      std::this_thread::sleep_for(workerDelay);
      slot->Answer([ranAt, w] { *ranAt = w->time.unscaledTime; }, timedOut);
    });
    return ranAt;
  }

  bool RunUntil(const std::shared_ptr<std::optional<double>>& ranAt, double maxSeconds = 30) {
    const double end = Now() + maxSeconds;
    while (!ranAt->has_value() && Now() < end) world->Step(kFrame);
    return ranAt->has_value();
  }

  // Game seconds from a request, asked after half a second of play, to its answer.
  double AnsweredAfter(uint64_t seed, std::chrono::milliseconds workerDelay) {
    NewWorld(AnswerQueue::Delivery::Scheduled, seed);
    while (Now() < 0.5) world->Step(kFrame);
    const double asked = Now();
    auto ranAt = Ask(workerDelay);
    EXPECT_TRUE(RunUntil(ranAt));
    return ranAt->value_or(-1) - asked;
  }

  std::unique_ptr<Engine::World> world;
  std::vector<std::thread> workers;
};

TEST_F(AnswerQueueTest, AScheduledAnswerRunsAtTheFrameItsSeedFixesHoweverLateTheWorker) {
  struct Bounds {
    double low, high;
  } bounds[] = {{AnswerQueue::kDefaultLatencyMin, AnswerQueue::kDefaultLatencyMax}, {1.0, 1.5}, {0.3, 0.3}};
  for (const auto& b : bounds) {
    SCOPED_TRACE(std::to_string(b.low) + ".." + std::to_string(b.high));
    if (b.low != AnswerQueue::kDefaultLatencyMin) {
      Engine::Settings::Set(AnswerQueue::kLatencyMinKey, b.low);
      Engine::Settings::Set(AnswerQueue::kLatencyMaxKey, b.high);
    }
    std::set<double> seen;
    for (uint64_t seed = 1; seed <= 4; ++seed) {
      const double prompt = AnsweredAfter(seed, std::chrono::milliseconds(0));
      EXPECT_EQ(AnsweredAfter(seed, std::chrono::milliseconds(0)), prompt) << "seed " << seed;
      EXPECT_EQ(AnsweredAfter(seed, std::chrono::milliseconds(100)), prompt)
          << "a late worker holds its frame, seed " << seed;
      EXPECT_GE(prompt, b.low - 1e-6);
      EXPECT_LT(prompt, b.high + kFrame + 1e-6) << "the first frame at or past the drawn time";
      seen.insert(prompt);
    }
    if (b.high - b.low > 0.2) EXPECT_GT(seen.size(), 1u) << "the seed draws the latency";
  }
}

TEST_F(AnswerQueueTest, AnAnswerThatTimedOutRunsAtItsTimeout) {
  struct Case {
    const char* name;
    double timeout;
    bool timedOut;
    double expected;  // seconds after the ask, to the frame
  } cases[] = {
      {"the worker gave up", 2.0, true, 2.0},
      {"an answer within a timeout shorter than the latency", 0.02, false, 0.02},
      {"a timed-out answer with no timeout set runs at its drawn time",
       std::numeric_limits<double>::infinity(), true, -1},
  };
  Engine::Settings::Set(AnswerQueue::kLatencyMinKey, 0.5);
  Engine::Settings::Set(AnswerQueue::kLatencyMaxKey, 0.5);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    for (const auto delay : {std::chrono::milliseconds(0), std::chrono::milliseconds(200)}) {
      NewWorld(AnswerQueue::Delivery::Scheduled, 7);
      world->Step(kFrame);
      const double asked = Now();
      auto ranAt = Ask(delay, c.timedOut, c.timeout);
      ASSERT_TRUE(RunUntil(ranAt));
      const double expected = c.expected < 0 ? 0.5 : c.expected;
      EXPECT_GE(**ranAt - asked, expected - 1e-6);
      EXPECT_LT(**ranAt - asked, expected + kFrame);
    }
  }
}

TEST_F(AnswerQueueTest, DrawingLatenciesLeavesTheGamesRandomNumbersAlone) {
  auto draws = [&](int asks) {
    NewWorld(AnswerQueue::Delivery::Scheduled, 3);
    Engine::Random::Seed(42);
    for (int i = 0; i < asks; ++i) AnswerQueue::Current().Open({"unanswered"});
    std::vector<int> values;
    for (int i = 0; i < 5; ++i) values.push_back(Engine::Random::Range(0, 1000000));
    return values;
  };
  EXPECT_EQ(draws(0), draws(4));
  world.reset();  // its open slots are never answered; nothing waits for them
}

TEST_F(AnswerQueueTest, TheWindowRunsAnswersInTheFrameAfterTheyArriveInArrivalOrder) {
  NewWorld(AnswerQueue::Delivery::OnArrival, 1);
  std::vector<std::string> ran;
  auto first = AnswerQueue::Current().Open({"first"});
  auto second = AnswerQueue::Current().Open({"second"});
  for (int i = 0; i < 120; ++i) world->Step(kFrame);  // would wait here for the answers if it blocked
  EXPECT_TRUE(ran.empty());
  std::thread([&] { second->Answer([&] { ran.push_back("second"); }); }).join();
  first->Answer([&] { ran.push_back("first"); }, true);
  EXPECT_TRUE(ran.empty()) << "never inside the answering call";
  world->Step(kFrame);
  EXPECT_EQ(ran, (std::vector<std::string>{"second", "first"}));
  EXPECT_TRUE(first->Settled());
  EXPECT_EQ(AnswerQueue::Current().Pending(), 0u);
}

TEST_F(AnswerQueueTest, AnAnswerWhoseOwnerHasGoneIsDroppedAndItsWorkCancelled) {
  for (const auto delivery : {AnswerQueue::Delivery::Scheduled, AnswerQueue::Delivery::OnArrival}) {
    NewWorld(delivery, 1);
    auto owner = std::make_shared<Engine::LifeToken>();
    int cancels = 0;
    bool ran = false;
    auto slot = AnswerQueue::Current().Open({"owned", 5, owner, [&] { ++cancels; }});
    world->Step(kFrame);
    owner->alive = false;
    world->Step(kFrame);
    EXPECT_EQ(cancels, 1);
    EXPECT_TRUE(slot->Settled());
    slot->Answer([&] { ran = true; });  // the worker answers after all: nobody waits for it
    for (int i = 0; i < 60; ++i) world->Step(kFrame);
    EXPECT_FALSE(ran);
    EXPECT_EQ(cancels, 1);
  }
}

TEST_F(AnswerQueueTest, AnswersDeliveredInOneFrameRunByTheirTimeThenTheOrderAsked) {
  Engine::Settings::Set(AnswerQueue::kLatencyMinKey, 0.1);
  Engine::Settings::Set(AnswerQueue::kLatencyMaxKey, 0.1);
  NewWorld(AnswerQueue::Delivery::Scheduled, 1);
  std::vector<std::string> ran;
  std::vector<AnswerQueue::Delivered> traced;
  AnswerQueue::Current().onDelivered = [&](const AnswerQueue::Delivered& d) { traced.push_back(d); };
  for (const char* name : {"a", "b"}) {
    auto slot = AnswerQueue::Current().Open({name});
    slot->Answer([&ran, name] { ran.push_back(name); });
  }
  auto early = AnswerQueue::Current().Open({"early", 0.05});
  early->Answer([&] { ran.push_back("early"); }, true);
  world->Step(0.2f);  // one long frame past all three
  EXPECT_EQ(ran, (std::vector<std::string>{"early", "a", "b"}));
  ASSERT_EQ(traced.size(), 3u);
  EXPECT_EQ(traced[0].what, "early");
  EXPECT_TRUE(traced[0].timedOut);
  EXPECT_EQ(traced[0].askedAt, 0.0);
  EXPECT_DOUBLE_EQ(traced[0].at, world->time.unscaledTime);
}

}  // namespace
