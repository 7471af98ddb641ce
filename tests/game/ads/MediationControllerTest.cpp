#include <gtest/gtest.h>

#include <algorithm>

#include "tests/game/ads/AdsTestWorld.h"

namespace Tessel::Testing {
namespace {

using Sdk::AdKind;

class MediationControllerTest : public AdsTestWorld {
 protected:
  MediationControllerTest() { StartAds(); }

  // Game seconds from now until the controller asks for the next load of `kind`.
  double WaitForLoad(AdKind kind) {
    const size_t before = sdk->LoadCount(kind);
    const double start = world->time.time;
    for (int frame = 0; frame < 70 * 60 && sdk->LoadCount(kind) == before; ++frame) world->Step(kFrame);
    return sdk->LoadCount(kind) > before ? sdk->loads.back().time - start : -1;
  }
  double FailAndWait(AdKind kind) {
    sdk->Fire(kind, &Sdk::AdListener::onLoadFailed, Sdk::AdError{Sdk::AdErrorCode::NoFill, "no fill"});
    return WaitForLoad(kind);
  }
};

struct BackOffCase {
  const char* name;
  AdKind kind;
  bool clickResets;
};
void PrintTo(const BackOffCase& c, std::ostream* os) { *os << c.name; }

class BackOffTest : public MediationControllerTest, public ::testing::WithParamInterface<BackOffCase> {};

TEST_P(BackOffTest, WaitsDoubleUpToAMinuteAndStartsAgainAfterALoad) {
  const AdKind kind = GetParam().kind;
  constexpr double kSlack = 2.5 * kFrame;
  ASSERT_EQ(sdk->LoadCount(kind), 1u);  // the first load, at start-up

  for (double expected : {2, 4, 8, 16, 32, 64, 64}) EXPECT_NEAR(FailAndWait(kind), expected, kSlack);

  sdk->Fire(kind, &Sdk::AdListener::onLoaded, Sdk::AdInfo{});
  EXPECT_NEAR(FailAndWait(kind), 2, kSlack);
  EXPECT_NEAR(FailAndWait(kind), 4, kSlack);

  sdk->Fire(kind, &Sdk::AdListener::onClicked, Sdk::AdInfo{});
  EXPECT_NEAR(FailAndWait(kind), GetParam().clickResets ? 2 : 8, kSlack);
}

INSTANTIATE_TEST_SUITE_P(Kinds, BackOffTest,
                         ::testing::Values(BackOffCase{"Interstitial", AdKind::Interstitial, true},
                                           BackOffCase{"Rewarded", AdKind::Rewarded, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MediationControllerTest, DisplayFailureAndDismissalLoadAgainAtOnce) {
  for (AdKind kind : {AdKind::Interstitial, AdKind::Rewarded}) {
    const size_t before = sdk->LoadCount(kind);
    sdk->Fire(kind, &Sdk::AdListener::onDisplayFailed, Sdk::AdError{}, Sdk::AdInfo{});
    sdk->Fire(kind, &Sdk::AdListener::onHidden, Sdk::AdInfo{});
    EXPECT_EQ(sdk->LoadCount(kind), before + 2) << Sdk::AdKindName(kind);
  }
}

TEST_F(MediationControllerTest, ClicksAndImpressionsGoToAttribution) {
  sdk->Fire(AdKind::Interstitial, &Sdk::AdListener::onDisplayed, Sdk::AdInfo{});
  sdk->Fire(AdKind::Interstitial, &Sdk::AdListener::onClicked, Sdk::AdInfo{});
  sdk->Fire(AdKind::Rewarded, &Sdk::AdListener::onClicked, Sdk::AdInfo{});
  EXPECT_EQ(attributionEvents,
            (std::vector<std::string>{"event_interstitial_ad_impression", "event_interstitial_ad_clicked",
                                      "event_video_reward_clicked"}));
}

TEST_F(MediationControllerTest, DefaultKindsMakeABannerAndNoMediumRectangle) {
  EXPECT_EQ(sdk->adViews, std::vector<AdKind>{AdKind::Banner});
  EXPECT_EQ(sdk->LoadCount(AdKind::RewardedInterstitial), 0u);
}

// A controller set up for the given kinds only.
class ChosenKindsTest : public AdsTestWorld {
 protected:
  void Start(TypeAdsMax use) {
    controller->TypeAdsUse = use;
    StartAds();
  }
  std::vector<std::string> RevenueFormats() const {
    std::vector<std::string> formats;
    for (const LoggedEvent& e : events)
      if (e.name == "ad_impression_velto")
        for (const auto& p : e.parameters)
          if (p.name == "ad_format") formats.push_back(std::get<std::string>(p.value));
    return formats;
  }
};

TEST_F(ChosenKindsTest, WithoutBannerNoBannerIsMadeOrPaid) {
  Start(TypeAdsMax::Reward | TypeAdsMax::MRec);
  EXPECT_EQ(sdk->adViews, std::vector<AdKind>{AdKind::MRec});
  EXPECT_EQ(sdk->LoadCount(AdKind::Interstitial), 0u);
  EXPECT_EQ(sdk->LoadCount(AdKind::Rewarded), 1u);
  sdk->Fire(AdKind::Banner, &Sdk::AdListener::onRevenuePaid, Sdk::AdInfo{});
  EXPECT_TRUE(RevenueFormats().empty());
}

TEST_F(ChosenKindsTest, EachKindReportsItsRevenueFormat) {
  Start(TypeAdsMax::Inter | TypeAdsMax::Reward | TypeAdsMax::Banner | TypeAdsMax::MRec |
        TypeAdsMax::Inter_Reward);
  EXPECT_EQ(sdk->LoadCount(AdKind::RewardedInterstitial), 1u);
  const struct {
    AdKind kind;
    const char* format;
  } cases[] = {{AdKind::Interstitial, "interstitial"},
               {AdKind::Rewarded, "video_reward"},
               {AdKind::Banner, "banner"},
               {AdKind::MRec, "interstitial"}};
  for (const auto& c : cases) {
    events.clear();
    Sdk::AdInfo info;
    info.revenue = 0.002;
    info.networkName = "AppLovin";
    sdk->Fire(c.kind, &Sdk::AdListener::onRevenuePaid, info);
    EXPECT_EQ(RevenueFormats(), std::vector<std::string>{c.format}) << Sdk::AdKindName(c.kind);
  }
}

}  // namespace
}  // namespace Tessel::Testing
