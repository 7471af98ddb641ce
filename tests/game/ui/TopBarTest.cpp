#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "content/ui/LobbyBuilder.h"
#include "content/ui/TopBarBuilder.h"
#include "engine/core/World.h"
#include "game/core/GameManager.h"
#include "game/ui/UiMainLobby.h"
#include "game/ui/UiTop.h"
#include "tests/game/data/DataTestWorld.h"

namespace Tessel::Testing {
namespace {

using UI::UiTop;

constexpr float kTopBarFrame = 1 / 60.f;

// The main scene's data store and game manager with the top bar over them.
class TopBarTest : public DataTestWorld {
 protected:
  TopBarTest() {
    gameManager = &Engine::GameObject::Create("GameManager").AddComponent<GameManager>();
    bar = &Content::TopBarBuilder::Build();
    world.Step(kTopBarFrame);
  }

  int Shown() const { return std::stoi(bar->txtGold->text); }
  float CoinScale() const { return bar->transCoin->localScale.x; }
  void AddGold(int amount) { gameManager->Profile().AddGold(amount, "test"); }
  // Runs frames, noting the number on show after each.
  std::vector<int> Watch(float seconds) {
    std::vector<int> seen;
    for (int i = static_cast<int>(seconds / kTopBarFrame + 0.5f); i > 0; --i) {
      world.Step(kTopBarFrame);
      seen.push_back(Shown());
    }
    return seen;
  }
  // Puts `coins` on show, counted and settled.
  void Settle(int coins) {
    AddGold(coins - data->GetGold());
    Watch(0.5f);
    ASSERT_EQ(Shown(), coins);
  }

  GameManager* gameManager = nullptr;
  UiTop* bar = nullptr;
};

TEST_F(TopBarTest, TheFirstChangeOfARunCountsUpFromZero) {
  data->SetGold(1000);  // saved in an earlier run: no change event
  Watch(0.2f);
  EXPECT_EQ(bar->txtGold->text, "0") << "nothing is written before the coins change";

  AddGold(250);
  const std::vector<int> seen = Watch(0.3f);
  EXPECT_GT(seen.front(), 0);
  EXPECT_LT(seen.front(), 250) << "it starts from the 0 on show, not from the old total";
  EXPECT_NEAR(seen[8], 938, 15) << "out-quad: three quarters of the way at half time";
  EXPECT_LT(seen[seen.size() - 3], 1250);
  EXPECT_EQ(seen.back(), 1250) << "the count takes 0.3 s";
  EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
}

struct Change {
  float at;  // seconds after the first change
  int amount;
};

struct CountCase {
  const char* name;
  friend void PrintTo(const CountCase& c, std::ostream* out) { *out << c.name; }
  int onShow;
  std::vector<Change> changes;
  int expectedEnd;
};

class TopBarCountTest : public TopBarTest, public ::testing::WithParamInterface<CountCase> {};

// Whether the numbers run from their first towards `target` without turning back.
bool RunsTowards(const std::vector<int>& numbers, int target) {
  return target >= numbers.front() ? std::is_sorted(numbers.begin(), numbers.end())
                                   : std::is_sorted(numbers.rbegin(), numbers.rend());
}

TEST_P(TopBarCountTest, CountsFromTheNumberOnShowToTheLatestTotal) {
  const CountCase& c = GetParam();
  Settle(c.onShow);
  for (size_t i = 0; i < c.changes.size(); ++i) {
    // Each count starts from the number on show when its change comes, so there is no jump
    // back to an older total or to 0: every stretch runs straight towards the new total.
    std::vector<int> stretch{Shown()};
    AddGold(c.changes[i].amount);
    stretch.push_back(Shown());
    const bool last = i + 1 == c.changes.size();
    const std::vector<int> seen = Watch(last ? 0.3f : c.changes[i + 1].at - c.changes[i].at);
    stretch.insert(stretch.end(), seen.begin(), seen.end());
    EXPECT_TRUE(RunsTowards(stretch, data->GetGold())) << ::testing::PrintToString(stretch);
    if (last) EXPECT_NE(stretch[stretch.size() - 2], c.expectedEnd) << "the last count takes its full 0.3 s";
  }
  EXPECT_EQ(Shown(), c.expectedEnd);
  EXPECT_EQ(bar->tmpCoin, c.expectedEnd);
}

INSTANTIATE_TEST_SUITE_P(
    Changes, TopBarCountTest,
    ::testing::Values(CountCase{"AddTo1000", 1000, {{0, 250}}, 1250},
                      CountCase{"SpendingCountsDown", 1000, {{0, -300}}, 700},
                      CountCase{"TwoChangesATenthApart", 1000, {{0, 250}, {0.1f, 500}}, 1750},
                      CountCase{"AGainThenASpendMidCount", 1000, {{0, 600}, {0.1f, -1200}}, 400}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TopBarTest, EveryChangeBumpsTheCoinTo1Point4AndBack) {
  AddGold(10);
  float peak = 1;
  std::vector<float> scales;
  for (int i = 0; i < 12; ++i) {
    world.Step(kTopBarFrame);
    scales.push_back(CoinScale());
    peak = std::max(peak, CoinScale());
  }
  EXPECT_NEAR(scales[5], 1.4f, 1e-3f) << "at the top after 0.1 s";
  EXPECT_NEAR(peak, 1.4f, 1e-3f);
  EXPECT_GT(scales[6], 1.0f);
  EXPECT_LT(scales[6], 1.4f) << "on the way back";
  EXPECT_FLOAT_EQ(scales[8], 1.0f) << "back after another 0.05 s";
  EXPECT_FLOAT_EQ(scales.back(), 1.0f);
  EXPECT_EQ(bar->transCoin->localScale.y, bar->transCoin->localScale.x) << "uniform";
}

TEST_F(TopBarTest, ABumpDuringABumpStillEndsAtRest) {
  AddGold(10);
  Watch(0.05f);
  AddGold(10);
  Watch(0.05f);
  EXPECT_GT(CoinScale(), 1.0f);
  Watch(0.2f);
  EXPECT_FLOAT_EQ(CoinScale(), 1.0f);
}

TEST_F(TopBarTest, OtherItemsLeaveTheCounterAlone) {
  data->actionUITop.Invoke(TypeItem::Key);
  Watch(0.3f);
  EXPECT_EQ(bar->txtGold->text, "0");
  EXPECT_FLOAT_EQ(CoinScale(), 1.0f);
}

TEST_F(TopBarTest, TheLobbyHackCountsUpOnTheBar) {
  auto& lobby = Content::LobbyBuilder::Build();
  lobby.Show(true, true);
  lobby.Hack();
  Watch(0.35f);
  EXPECT_EQ(bar->txtGold->text, "100000");
}

TEST_F(TopBarTest, ADestroyedBarStopsListening) {
  EXPECT_EQ(data->actionUITop.ListenerCount(), 1);
  world.Destroy(&bar->gameObject());
  world.Step(kTopBarFrame);
  EXPECT_EQ(data->actionUITop.ListenerCount(), 0);
  AddGold(5);  // nobody left to tell
  world.Step(kTopBarFrame);
  EXPECT_EQ(data->GetGold(), 5);
}

}  // namespace
}  // namespace Tessel::Testing
