#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/platform/Reachability.h"
#include "sdk/ads/LocalAdMediation.h"
#include "sdk/core/PublisherSettings.h"
#include "tests/sdk/SdkTestWorld.h"

using namespace Sdk;
using Engine::GameObject;
using SdkTesting::kBannerUnit;
using SdkTesting::kInterUnit;
using SdkTesting::kRewardUnit;

namespace {

struct Heard {
  std::string what;
  double at = 0;
  AdInfo info;
  AdError error;
};

class LocalAdMediationTest : public SdkTesting::SdkWorld {
 protected:
  // The SDK started with the given key, and initialised.
  LocalAdMediation& StartSdk(const std::string& key = SdkTesting::kSdkKey) {
    ads = std::make_unique<LocalAdMediation>();
    ads->AddInitializedListener(Requester::Unowned(), [this](const SdkConfiguration& c) { config = c; });
    ads->SetSdkKey(key);
    ads->InitializeSdk();
    EXPECT_TRUE(RunUntil([&] { return ads->IsInitialized(); }));
    return *ads;
  }

  // A listener that writes down every callback with the game time it came at.
  AdListener Recorder(std::vector<Heard>& heard) {
    auto info = [this, &heard](const char* what) {
      return [this, &heard, what](const std::string&, const AdInfo& i) {
        heard.push_back({what, Now(), i, {}});
      };
    };
    AdListener l;
    l.onLoaded = info("loaded");
    l.onLoadFailed = [this, &heard](const std::string&, const AdError& e) {
      heard.push_back({"load_failed", Now(), {}, e});
    };
    l.onDisplayed = info("displayed");
    l.onDisplayFailed = [this, &heard](const std::string&, const AdError& e, const AdInfo& i) {
      heard.push_back({"display_failed", Now(), i, e});
    };
    l.onClicked = info("clicked");
    l.onRevenuePaid = info("revenue");
    l.onRewardReceived = [this, &heard](const std::string&, const AdReward&, const AdInfo& i) {
      heard.push_back({"reward", Now(), i, {}});
    };
    l.onHidden = info("hidden");
    l.onExpanded = info("expanded");
    l.onCollapsed = info("collapsed");
    return l;
  }

  static std::vector<std::string> Whats(const std::vector<Heard>& heard) {
    std::vector<std::string> out;
    for (const auto& h : heard) out.push_back(h.what);
    return out;
  }

  void LoadAndWait(AdKind kind, const std::string& unit, std::vector<Heard>& heard) {
    const size_t before = heard.size();
    ads->LoadAd(kind, unit);
    ASSERT_TRUE(RunUntil([&] { return heard.size() > before; }));
  }

  std::unique_ptr<LocalAdMediation> ads;
  SdkConfiguration config;
};

TEST_F(LocalAdMediationTest, LoadsTakeTheirLatencyAndFillAsTheSettingsSay) {
  struct Case {
    const char* mode;
    bool network;
    double fillRate;
    double errorRate;
    bool fills;
    AdErrorCode code;
    double latency;
  } cases[] = {
      {"fill", true, 1, 0, true, {}, 0.5},
      {"slow", true, 1, 0, true, {}, 6},
      {"nofill", true, 1, 0, false, AdErrorCode::NoFill, 0.5},
      {"fill", false, 1, 0, false, AdErrorCode::NoNetwork, 0.5},
      {"fill", true, 0, 0, false, AdErrorCode::NoFill, 0.5},
      {"fill", true, 1, 1, false, AdErrorCode::AdLoadFailed, 0.5},
  };
  StartSdk();
  world->time.timeScale = 0;  // a paused game still loads its ads
  std::vector<Heard> heard;
  ads->AddListener(AdKind::Interstitial, Requester::Unowned(), Recorder(heard));
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.mode) + (c.network ? " online" : " offline"));
    Engine::Settings::Set("ads", c.mode);
    Engine::Reachability::SetReachable(c.network);
    Engine::Settings::Set("ads_fill_rate", c.fillRate);
    Engine::Settings::Set("ads_load_error_rate", c.errorRate);
    heard.clear();
    const double asked = Now();
    ads->LoadAd(AdKind::Interstitial, kInterUnit);
    EXPECT_TRUE(heard.empty()) << "answers never come inside the call";
    ASSERT_TRUE(RunUntil([&] { return !heard.empty(); }));
    ASSERT_EQ(heard.size(), 1u);
    const double took = heard[0].at - asked;
    EXPECT_GE(took, c.latency - 1e-6);
    EXPECT_LE(took, c.latency + 2 * kFrame);
    EXPECT_EQ(heard[0].what, c.fills ? "loaded" : "load_failed");
    EXPECT_EQ(ads->IsAdReady(AdKind::Interstitial, kInterUnit), c.fills);
    if (c.fills) {
      EXPECT_EQ(heard[0].info.adUnitIdentifier, kInterUnit);
      EXPECT_FALSE(heard[0].info.networkName.empty());
      EXPECT_GT(heard[0].info.revenue, 0);
      // Use it up so the next case loads afresh.
      ads->ShowAd(AdKind::Interstitial, kInterUnit, "p", "");
      ASSERT_TRUE(RunUntil([&] { return heard.back().what == "hidden"; }));
    } else {
      EXPECT_EQ(heard[0].error.code, c.code) << AdErrorCodeName(heard[0].error.code);
    }
  }
}

TEST_F(LocalAdMediationTest, LoadFailuresCarryTheSdkErrorCodes) {
  {
    SCOPED_TRACE("loading before the SDK is initialised");
    ads = std::make_unique<LocalAdMediation>();
    std::vector<Heard> heard;
    ads->AddListener(AdKind::Rewarded, Requester::Unowned(), Recorder(heard));
    LoadAndWait(AdKind::Rewarded, kRewardUnit, heard);
    EXPECT_EQ(heard.back().error.code, AdErrorCode::Unspecified);
  }
  {
    SCOPED_TRACE("the unfilled rewarded-interstitial placeholder");
    StartSdk();
    std::vector<Heard> heard;
    ads->AddListener(AdKind::RewardedInterstitial, Requester::Unowned(), Recorder(heard));
    LoadAndWait(AdKind::RewardedInterstitial, "ENTER_REWARD_INTER_AD_UNIT_ID_HERE", heard);
    EXPECT_EQ(heard.back().error.code, AdErrorCode::InvalidAdUnitId);
    EXPECT_STREQ(AdErrorCodeName(heard.back().error.code), "InvalidAdUnitId");
  }
  {
    SCOPED_TRACE("an SDK key that is not in its form");
    StartSdk("short-key");
    EXPECT_FALSE(config.isSuccessfullyInitialized);
    EXPECT_EQ(config.countryCode, "US");
    std::vector<Heard> heard;
    ads->AddListener(AdKind::Interstitial, Requester::Unowned(), Recorder(heard));
    LoadAndWait(AdKind::Interstitial, kInterUnit, heard);
    EXPECT_EQ(heard.back().error.code, AdErrorCode::Unspecified);
    EXPECT_TRUE(LogHas("SDK key is missing or not 86"));
  }
}

TEST_F(LocalAdMediationTest, AShownAdReportsItsLifeInOrder) {
  struct Case {
    AdKind kind;
    const char* unit;
    double clickRate;
    double skipRate;
    std::vector<std::string> order;
  } cases[] = {
      {AdKind::Rewarded, kRewardUnit.c_str(), 1, 0, {"displayed", "revenue", "clicked", "reward", "hidden"}},
      {AdKind::Rewarded, kRewardUnit.c_str(), 0, 1, {"displayed", "revenue", "hidden"}},
      {AdKind::Interstitial, kInterUnit.c_str(), 1, 0, {"displayed", "revenue", "clicked", "hidden"}},
      {AdKind::Interstitial, kInterUnit.c_str(), 0, 0, {"displayed", "revenue", "hidden"}},
  };
  StartSdk();
  Engine::Settings::Set("ads_watch_seconds", 2.0);
  std::vector<Heard> heard;
  ads->AddListener(AdKind::Interstitial, Requester::Unowned(), Recorder(heard));
  ads->AddListener(AdKind::Rewarded, Requester::Unowned(), Recorder(heard));
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(AdKindName(c.kind)) + " click " + std::to_string(c.clickRate));
    Engine::Settings::Set("ads_click_rate", c.clickRate);
    Engine::Settings::Set("ads_skip_rate", c.skipRate);
    heard.clear();
    LoadAndWait(c.kind, c.unit, heard);
    heard.clear();
    const double shown = Now();
    ads->ShowAd(c.kind, c.unit, "video_choose_item", "");
    EXPECT_FALSE(ads->IsAdReady(c.kind, c.unit));
    EXPECT_TRUE(ads->IsShowingFullscreenAd());
    ASSERT_TRUE(RunUntil([&] { return !heard.empty() && heard.back().what == "hidden"; }));
    EXPECT_EQ(Whats(heard), c.order);
    for (const auto& h : heard) {
      EXPECT_EQ(h.info.placement, "video_choose_item") << h.what;
      EXPECT_EQ(h.info.adUnitIdentifier, c.unit);
    }
    EXPECT_LE(heard.front().at - shown, 2 * kFrame) << "displayed at once";
    EXPECT_NEAR(heard.back().at - shown, 2.0, 2 * kFrame) << "dismissed after the watch time";
    EXPECT_FALSE(ads->IsShowingFullscreenAd());
  }
  // The revenue call carries what the revenue reporter needs.
  heard.clear();
  LoadAndWait(AdKind::Rewarded, kRewardUnit, heard);
  ads->ShowAd(AdKind::Rewarded, kRewardUnit, "video_x3_gold_end_game", "");
  ASSERT_TRUE(RunUntil([&] { return heard.back().what == "hidden"; }));
  const auto paid =
      std::find_if(heard.begin(), heard.end(), [](const Heard& h) { return h.what == "revenue"; });
  ASSERT_NE(paid, heard.end());
  EXPECT_DOUBLE_EQ(paid->info.revenue, 0.025);
  EXPECT_EQ(paid->info.adFormat, "REWARDED");
  EXPECT_FALSE(paid->info.networkName.empty());
  EXPECT_EQ(ads->Configuration().countryCode, "US");
}

TEST_F(LocalAdMediationTest, DisplayFailuresNameTheirCause) {
  StartSdk();
  std::vector<Heard> heard;
  ads->AddListener(AdKind::Interstitial, Requester::Unowned(), Recorder(heard));
  ads->AddListener(AdKind::Rewarded, Requester::Unowned(), Recorder(heard));

  ads->ShowAd(AdKind::Interstitial, kInterUnit, "inter_in_game", "");
  ASSERT_TRUE(RunUntil([&] { return !heard.empty(); }));
  EXPECT_EQ(heard.back().what, "display_failed");
  EXPECT_EQ(heard.back().error.code, AdErrorCode::FullscreenAdNotReady);
  EXPECT_EQ(heard.back().info.placement, "inter_in_game");

  LoadAndWait(AdKind::Interstitial, kInterUnit, heard);
  LoadAndWait(AdKind::Rewarded, kRewardUnit, heard);
  heard.clear();
  ads->ShowAd(AdKind::Interstitial, kInterUnit, "inter_in_game", "");
  ads->ShowAd(AdKind::Rewarded, kRewardUnit, "video_choose_item", "");
  ASSERT_TRUE(RunUntil([&] { return heard.size() >= 3; }));
  EXPECT_EQ(Whats(heard), (std::vector<std::string>{"displayed", "revenue", "display_failed"}));
  EXPECT_EQ(heard[2].error.code, AdErrorCode::FullscreenAdAlreadyShowing);
  EXPECT_EQ(heard[2].info.placement, "video_choose_item");
  EXPECT_TRUE(ads->IsAdReady(AdKind::Rewarded, kRewardUnit)) << "the refused ad stays loaded";
  ASSERT_TRUE(RunUntil([&] { return heard.back().what == "hidden"; }));

  Engine::Settings::Set("ads_display_error_rate", 1.0);
  heard.clear();
  ads->ShowAd(AdKind::Rewarded, kRewardUnit, "video_choose_item", "");
  ASSERT_TRUE(RunUntil([&] { return !heard.empty(); }));
  EXPECT_EQ(heard.back().error.code, AdErrorCode::AdDisplayFailed);
  EXPECT_FALSE(ads->IsAdReady(AdKind::Rewarded, kRewardUnit)) << "an ad that failed to display is used up";
  Run(4);
  EXPECT_EQ(heard.size(), 1u) << "no reward, no dismissal";
}

TEST_F(LocalAdMediationTest, AnswersForAGoneRequesterOrServiceDoNothing) {
  StartSdk();
  std::vector<Heard> gone, kept;
  GameObject& controller = GameObject::Create("controller");
  ads->AddListener(AdKind::Interstitial, controller, Recorder(gone));
  ads->AddListener(AdKind::Interstitial, Requester::Unowned(), Recorder(kept));
  ads->LoadAd(AdKind::Interstitial, kInterUnit);
  world->Destroy(&controller);
  ASSERT_TRUE(RunUntil([&] { return !kept.empty(); }));
  EXPECT_TRUE(gone.empty());

  // A stand-in that ends with answers on the way drops them.
  int initialised = 0;
  auto other = std::make_unique<LocalAdMediation>();
  other->AddInitializedListener(Requester::Unowned(), [&](const SdkConfiguration&) { ++initialised; });
  other->InitializeSdk();
  other.reset();
  Run(1);
  EXPECT_EQ(initialised, 0);
}

TEST_F(LocalAdMediationTest, ASecondLoadWhileOneIsUnderWayIsIgnored) {
  StartSdk();
  std::vector<Heard> heard;
  ads->AddListener(AdKind::Interstitial, Requester::Unowned(), Recorder(heard));
  ads->LoadAd(AdKind::Interstitial, kInterUnit);
  ads->LoadAd(AdKind::Interstitial, kInterUnit);
  Run(1);
  ads->LoadAd(AdKind::Interstitial, kInterUnit);  // loaded already
  Run(1);
  EXPECT_EQ(Whats(heard), std::vector<std::string>{"loaded"});
}

TEST_F(LocalAdMediationTest, BannersPayOneImpressionPerLoadWhileVisible) {
  Engine::Settings::Set("ads_banner_refresh", 10.0);
  Engine::Settings::Set(PublisherSettings::kMRecUnit, kBannerUnit);
  StartSdk();
  std::vector<Heard> banner, mrec;
  ads->AddListener(AdKind::Banner, Requester::Unowned(), Recorder(banner));
  ads->AddListener(AdKind::MRec, Requester::Unowned(), Recorder(mrec));
  ads->CreateAdView(AdKind::Banner, kBannerUnit, AdViewPosition::BottomCenter);
  ads->CreateAdView(AdKind::MRec, kBannerUnit, AdViewPosition::BottomCenter);  // the same unit, its own view
  ads->SetAdViewBackgroundColor(AdKind::Banner, kBannerUnit, Engine::Color::Clear());
  Run(1);
  EXPECT_EQ(Whats(banner), std::vector<std::string>{"loaded"}) << "created hidden: no impression yet";
  EXPECT_EQ(Whats(mrec), std::vector<std::string>{"loaded"});

  ads->ShowAdView(AdKind::Banner, kBannerUnit);
  Run(kFrame * 2);
  EXPECT_TRUE(ads->IsAdViewVisible(AdKind::Banner, kBannerUnit));
  EXPECT_EQ(Whats(banner), (std::vector<std::string>{"loaded", "revenue"}));
  EXPECT_DOUBLE_EQ(banner.back().info.revenue, 0.0004);

  Run(10);  // a refresh: a new ad, a new impression
  EXPECT_EQ(Whats(banner), (std::vector<std::string>{"loaded", "revenue", "loaded", "revenue"}));

  ads->HideAdView(AdKind::Banner, kBannerUnit);
  Run(25);
  EXPECT_EQ(banner.size(), 4u) << "a hidden banner keeps its ad and pays nothing";
  EXPECT_EQ(Whats(mrec), std::vector<std::string>{"loaded"}) << "the medium rectangle was never shown";

  // Shown again, the ad it kept has paid already; the next refresh brings one that pays, and
  // this time the player clicks it.
  Engine::Settings::Set("ads_click_rate", 1.0);
  banner.clear();
  ads->ShowAdView(AdKind::Banner, kBannerUnit);
  Run(1);
  EXPECT_TRUE(banner.empty());
  Run(11);
  EXPECT_EQ(Whats(banner),
            (std::vector<std::string>{"loaded", "revenue", "clicked", "expanded", "collapsed"}));
}

}  // namespace
