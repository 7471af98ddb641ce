#include <gtest/gtest.h>

#include <optional>

#include "engine/platform/Reachability.h"
#include "engine/time/Time.h"
#include "game/ads/TesselAdManager.h"
#include "game/ui/PopupDialogCanvas.h"
#include "tests/game/ads/AdsTestWorld.h"

namespace Tessel::Testing {
namespace {

using Sdk::AdKind;

class AdFacadeTest : public AdsTestWorld {
 protected:
  AdFacadeTest() {
    StartAds();
    sdk->loads.clear();
    sdk->readinessChecks = 0;
  }
  ~AdFacadeTest() override { Engine::Reachability::SetReachable(true); }

  std::string Toast() const {
    UI::PopupDialogCanvas* dialog = UI::PopupDialogCanvas::Instance();
    return dialog && dialog->IsShow() && dialog->text ? dialog->text->text : "";
  }
};

struct RewardCase {
  const char* name;
  bool network;
  bool rewardReady;
  bool interReady;
  RewardAdStatus status;
  const char* toast;            // "" when none
  std::optional<AdKind> shown;  // what went on screen
  bool restartsCooldown;
};
void PrintTo(const RewardCase& c, std::ostream* os) { *os << c.name; }

const RewardCase kRewardCases[] = {
    {"NoNetwork", false, true, true, RewardAdStatus::NoInternet, "No Internet!", std::nullopt, false},
    {"NothingLoaded", true, false, false, RewardAdStatus::NoVideoNoInterstitialReward, "No Video!",
     std::nullopt, false},
    {"RewardedLoaded", true, true, true, RewardAdStatus::ShowVideoReward, "", AdKind::Rewarded, true},
    {"OnlyInterstitialLoaded", true, false, true, RewardAdStatus::ShowInterstitialReward, "",
     AdKind::Interstitial, true},
};

class RewardRequestTest : public AdFacadeTest, public ::testing::WithParamInterface<RewardCase> {};

TEST_P(RewardRequestTest, AnswersShowsTellsThePlayerAndRestartsTheCooldown) {
  const RewardCase& c = GetParam();
  Engine::Reachability::SetReachable(c.network);
  sdk->ready[AdKind::Rewarded] = c.rewardReady;
  sdk->ready[AdKind::Interstitial] = c.interReady;
  gameManager->timeOpenAds = 0;

  EXPECT_EQ(TesselAdManager::ShowAdsReward([] {}, "video_choose_item"), c.status);

  EXPECT_EQ(Toast(), c.toast);
  if (c.shown) {
    ASSERT_EQ(sdk->shows.size(), 1u);
    EXPECT_EQ(sdk->shows[0].kind, *c.shown);
    EXPECT_EQ(sdk->shows[0].placement, "video_choose_item");
  } else {
    EXPECT_TRUE(sdk->shows.empty());
  }
  EXPECT_EQ(gameManager->timeOpenAds > 0, c.restartsCooldown);
  if (!c.network) {
    // Offline the request stops before asking the SDK anything.
    EXPECT_EQ(sdk->readinessChecks, 0);
    EXPECT_TRUE(sdk->loads.empty());
    EXPECT_TRUE(Logged("Monetize_reward_no_internet"));
  }
  if (c.network && !c.rewardReady) EXPECT_EQ(sdk->LoadCount(AdKind::Interstitial), 1u);
}

INSTANTIATE_TEST_SUITE_P(Cases, RewardRequestTest, ::testing::ValuesIn(kRewardCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AdFacadeTest, RewardedVideoGrantsOnTheRewardWithItsEvents) {
  sdk->ready[AdKind::Rewarded] = true;
  int granted = 0;
  TesselAdManager::ShowAdsReward([&] { ++granted; }, "video_upgrade_style");
  sdk->Fire(AdKind::Rewarded, &Sdk::AdListener::onDisplayed, Sdk::AdInfo{});
  EXPECT_EQ(granted, 0);
  sdk->Fire(AdKind::Rewarded, &Sdk::AdListener::onRewardReceived, Sdk::AdReward{"reward", 1}, Sdk::AdInfo{});
  sdk->Fire(AdKind::Rewarded, &Sdk::AdListener::onHidden, Sdk::AdInfo{});
  EXPECT_EQ(granted, 1);
  ASSERT_TRUE(Logged("event_watch_video"));
  for (const LoggedEvent& e : events)
    if (e.name == "event_watch_video") {
      ASSERT_EQ(e.parameters.size(), 1u);
      EXPECT_EQ(e.parameters[0].name, "watch_video");
      EXPECT_EQ(std::get<std::string>(e.parameters[0].value), "video_upgrade_style");
    }
  EXPECT_TRUE(Logged("video_upgrade_style"));
}

TEST_F(AdFacadeTest, BackupInterstitialGrantsOnceOnDismissalWithoutVideoEvents) {
  sdk->ready[AdKind::Interstitial] = true;
  int granted = 0;
  EXPECT_EQ(TesselAdManager::ShowAdsReward([&] { ++granted; }, "video_x3_gold_end_game"),
            RewardAdStatus::ShowInterstitialReward);
  EXPECT_TRUE(controller->isBackupInter);
  sdk->Fire(AdKind::Interstitial, &Sdk::AdListener::onDisplayed, Sdk::AdInfo{});
  EXPECT_EQ(granted, 0);
  sdk->Fire(AdKind::Interstitial, &Sdk::AdListener::onHidden, Sdk::AdInfo{});
  EXPECT_EQ(granted, 1);
  EXPECT_FALSE(controller->isBackupInter);
  // A later, ordinary interstitial grants nothing.
  sdk->Fire(AdKind::Interstitial, &Sdk::AdListener::onHidden, Sdk::AdInfo{});
  EXPECT_EQ(granted, 1);
  EXPECT_FALSE(Logged("event_watch_video"));
  EXPECT_FALSE(Logged("video_x3_gold_end_game"));
  EXPECT_TRUE(Logged("Monetize_no_reward"));
}

TEST_F(AdFacadeTest, InterstitialInsideTheCooldownShowsNothing) {
  sdk->ready[AdKind::Interstitial] = true;
  gameManager->ResetTimeOpenAds();
  TesselAdManager::ShowInterstitial("inter_done_action");
  StepFor(3);
  EXPECT_FALSE(countdown->IsShow());
  EXPECT_TRUE(sdk->shows.empty());
  EXPECT_EQ(sdk->readinessChecks, 0);
  EXPECT_EQ(Engine::Time::timeScale(), 1);
}

TEST_F(AdFacadeTest, InterstitialNotLoadedOnlyAsksForOne) {
  TesselAdManager::ShowInterstitial("inter_done_action");
  EXPECT_FALSE(countdown->IsShow());
  EXPECT_EQ(sdk->LoadCount(AdKind::Interstitial), 1u);
  EXPECT_LE(gameManager->timeOpenAds, 0);  // not restarted
}

// The countdown pauses the game for 2.5 s of real time, then shows the ad under its own
// placement and resumes.
TEST_F(AdFacadeTest, CountdownPausesTheGameWhileItsTweensRunInRealTime) {
  sdk->ready[AdKind::Interstitial] = true;
  TesselAdManager::ShowInterstitial("anything");
  ASSERT_TRUE(countdown->IsShow());
  EXPECT_EQ(countdown->txtNum->text, "3");
  EXPECT_EQ(Engine::Time::timeScale(), 0);
  const double gameTime = world->time.time;

  StepFor(2.4f);
  EXPECT_TRUE(countdown->IsShow());
  EXPECT_TRUE(sdk->shows.empty());
  EXPECT_EQ(world->time.time, gameTime);  // paused
  EXPECT_LT(countdown->Count(), 3);       // counting all the same
  EXPECT_EQ(countdown->txtNum->text, std::to_string(countdown->Count()));
  EXPECT_GT(countdown->imgLoading[0]->transform().localScale.x, Content::AdsBuilder::loadingStartScale);

  StepFor(0.2f);
  ASSERT_EQ(sdk->shows.size(), 1u);
  EXPECT_EQ(sdk->shows[0].kind, AdKind::Interstitial);
  EXPECT_EQ(sdk->shows[0].placement, "inter_in_game");
  EXPECT_FALSE(countdown->IsShow());
  EXPECT_EQ(Engine::Time::timeScale(), 1);
  EXPECT_FALSE(gameManager->isStopUpdate);
  EXPECT_GT(gameManager->timeOpenAds, 14);  // restarted when the ad went up
}

TEST_F(AdFacadeTest, InterNoLoadingRestartsTheCooldownEvenWithoutAnAd) {
  TesselAdManager::ShowInterNoLoading("inter_end_game_win");
  EXPECT_GT(gameManager->timeOpenAds, 14);
  EXPECT_TRUE(sdk->shows.empty());
  EXPECT_TRUE(Logged("Monetize_no_interstitial"));
  EXPECT_EQ(sdk->LoadCount(AdKind::Interstitial), 1u);

  // Inside the cooldown a loaded one still waits.
  sdk->ready[AdKind::Interstitial] = true;
  TesselAdManager::ShowInterNoLoading("inter_end_game_win");
  EXPECT_TRUE(sdk->shows.empty());
  gameManager->timeOpenAds = 0;
  TesselAdManager::ShowInterNoLoading("inter_end_game_win");
  ASSERT_EQ(sdk->shows.size(), 1u);
  EXPECT_EQ(sdk->shows[0].placement, "inter_end_game_win");
}

TEST_F(AdFacadeTest, ReadinessCheckAsksForALoadOfWhatIsMissing) {
  const struct {
    ShowType type;
    bool ready;
    bool answer;
    std::optional<AdKind> loaded;
  } cases[] = {
      {ShowType::VIDEO_REWARD, true, true, std::nullopt},
      {ShowType::VIDEO_REWARD, false, false, AdKind::Rewarded},
      {ShowType::INTERSTITIAL, true, true, std::nullopt},
      {ShowType::INTERSTITIAL, false, false, AdKind::Interstitial},
      {ShowType::NO_AD, false, true, std::nullopt},
      {ShowType::BANNER, true, false, std::nullopt},
      {ShowType::INTERSTITIAL_REWARD, true, false, std::nullopt},
  };
  int closed = 0;
  ads->onClosed = [&] { ++closed; };
  for (const auto& c : cases) {
    sdk->ready[AdKind::Rewarded] = sdk->ready[AdKind::Interstitial] = c.ready;
    sdk->loads.clear();
    const std::string label = ToString(c.type) + std::string(c.ready ? " ready" : " missing");
    EXPECT_EQ(ads->IsInterstitialLoaded(c.type), c.answer) << label;
    ASSERT_EQ(sdk->loads.size(), c.loaded ? 1u : 0u) << label;
    if (c.loaded) EXPECT_EQ(sdk->loads[0].kind, *c.loaded) << label;
  }
  EXPECT_EQ(closed, 1);  // only the NO_AD question closes
}

TEST_F(AdFacadeTest, BannerAnswersTrueWithoutABanner) { EXPECT_TRUE(ads->ShowBanner()); }

}  // namespace
}  // namespace Tessel::Testing
