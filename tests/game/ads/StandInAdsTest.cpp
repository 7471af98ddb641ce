#include <gtest/gtest.h>

#include "engine/platform/DataFolder.h"
#include "engine/platform/Settings.h"
#include "game/ads/StandInAdCard.h"
#include "game/ads/TesselAdManager.h"
#include "sdk/core/CallLog.h"
#include "sdk/core/PublisherSettings.h"
#include "tests/game/ads/AdsTestWorld.h"
#include "tests/sdk/SdkTestWorld.h"

namespace Tessel::Testing {
namespace {

// The facade over the local stand-in SDK, with its answers arriving after their latency.
class StandInAdsTest : public AdsTestWorld {
 protected:
  StandInAdsTest() : AdsTestWorld(false) {
    Engine::DataFolder::SetOverride(folder.Path());
    Engine::Settings::Set(Sdk::PublisherSettings::kSdkKey, SdkTesting::kSdkKey);
    Engine::Settings::Set(Sdk::PublisherSettings::kInterstitialUnit, SdkTesting::kInterUnit);
    Engine::Settings::Set(Sdk::PublisherSettings::kRewardedUnit, SdkTesting::kRewardUnit);
    Engine::Settings::Set(Sdk::PublisherSettings::kBannerUnit, SdkTesting::kBannerUnit);
    Engine::Settings::Set(Sdk::PublisherSettings::kMRecUnit, SdkTesting::kBannerUnit);
    card = &Content::AdsBuilder::BuildAdCard();
    world->Step(kFrame);
  }
  ~StandInAdsTest() override {
    world.reset();
    Engine::Settings::Reset();
    Engine::DataFolder::SetOverride({});
  }

  bool RunUntil(const std::function<bool()>& done, float maxSeconds) {
    for (float t = 0; t < maxSeconds; t += kFrame) {
      if (done()) return true;
      world->Step(kFrame);
    }
    return done();
  }
  size_t SdkCalls(const std::string& name) const {
    size_t n = 0;
    for (const auto& e : Sdk::CallLog::Current().Entries("ads")) n += e.value("call", "") == name;
    return n;
  }
  bool LogSaid(const std::string& text) const {
    for (const auto& line : logs.Lines())
      if (line.text == text) return true;
    return false;
  }

  StandInAdCard* card = nullptr;
};

TEST_F(StandInAdsTest, InitialisedAnswerAfterTheControllerIsGoneDoesNothing) {
  ads->Init();
  world->Destroy(&ads->gameObject());
  StepFor(2);
  EXPECT_FALSE(LogSaid("MAX SDK Initialized"));
  EXPECT_EQ(SdkCalls("LoadAd"), 0u);
  EXPECT_EQ(AdManager::Instance(), nullptr);
}

struct WatchCase {
  const char* name;
  bool facadeGoneMidAd;
  int granted;
};
void PrintTo(const WatchCase& c, std::ostream* os) { *os << c.name; }

class StandInRewardTest : public StandInAdsTest, public ::testing::WithParamInterface<WatchCase> {};

TEST_P(StandInRewardTest, RewardReachesOnlyALiveRequester) {
  ads->Init();
  ASSERT_TRUE(RunUntil([&] { return controller->IsLoadRewardedAd(); }, 5));
  int granted = 0;
  ASSERT_EQ(TesselAdManager::ShowAdsReward([&] { ++granted; }, "video_choose_item"),
            RewardAdStatus::ShowVideoReward);
  StepFor(0.5f);
  ASSERT_TRUE(card->IsShown());
  EXPECT_EQ(card->txtTitle->text, "Test ad \u2014 rewarded");
  if (GetParam().facadeGoneMidAd) world->Destroy(&ads->gameObject());
  StepFor(4);
  EXPECT_EQ(granted, GetParam().granted);
  EXPECT_FALSE(card->IsShown());  // taken down with the ad
}

INSTANTIATE_TEST_SUITE_P(Cases, StandInRewardTest,
                         ::testing::Values(WatchCase{"Watched", false, 1}, WatchCase{"FacadeGone", true, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(StandInAdsTest, InterstitialCardOffersItsCloseButtonAfterTwoSeconds) {
  Engine::Settings::Set("ads_watch_seconds", 5);
  ads->Init();
  ASSERT_TRUE(RunUntil([&] { return controller->IsLoadInterstitial(); }, 5));
  ads->ShowAd("inter_in_game", ShowType::INTERSTITIAL);
  StepFor(0.5f);
  ASSERT_TRUE(card->IsShown());
  EXPECT_EQ(card->txtTitle->text, "Test ad \u2014 interstitial");
  EXPECT_EQ(card->txtCount->text, "Close in 2") << "the card counts down to its close button";
  EXPECT_FALSE(card->btnClose->gameObject().activeSelf());
  StepFor(2);
  ASSERT_TRUE(card->btnClose->gameObject().activeSelf());
  EXPECT_TRUE(card->btnClose->Click());
  EXPECT_FALSE(card->IsShown());
}

}  // namespace
}  // namespace Tessel::Testing
