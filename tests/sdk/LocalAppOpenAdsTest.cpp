#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/platform/Reachability.h"
#include "sdk/appopen/LocalAppOpenAd.h"
#include "sdk/appopen/LocalAppOpenAds.h"
#include "tests/sdk/SdkTestWorld.h"

using namespace Sdk;
using SdkTesting::kAppOpenUnits;

namespace {

class LocalAppOpenAdsTest : public SdkTesting::SdkWorld {
 protected:
  struct Loaded {
    std::shared_ptr<AppOpenAd> ad;
    std::optional<AppOpenError> error;
    double after = 0;
  };

  Loaded Load(const std::string& unit) {
    std::optional<Loaded> result;
    const double asked = Now();
    service.Load(Requester::Unowned(), unit,
                 [&](std::shared_ptr<AppOpenAd> ad, std::optional<AppOpenError> error) {
                   result = Loaded{std::move(ad), error, Now() - asked};
                 });
    EXPECT_TRUE(RunUntil([&] { return result.has_value(); }));
    return result.value_or(Loaded{});
  }

  // Shows the ad and gathers its events until it closes or fails.
  std::vector<std::string> Show(AppOpenAd& ad, AdValue* paid = nullptr) {
    std::vector<std::string> events;
    bool over = false;
    AppOpenAdEvents e;
    e.onOpened = [&] { events.push_back("opened"); };
    e.onImpressionRecorded = [&] { events.push_back("impression"); };
    e.onPaid = [&](const AdValue& v) {
      events.push_back("paid");
      if (paid) *paid = v;
    };
    e.onClosed = [&] {
      events.push_back("closed");
      over = true;
    };
    e.onFailedToShow = [&](const AppOpenError& error) {
      events.push_back("failed: " + error.message);
      over = true;
    };
    ad.SetEvents(Requester::Unowned(), e);
    ad.Show();
    EXPECT_TRUE(RunUntil([&] { return over; }));
    ad.SetEvents(Requester::Unowned(), {});  // the gathered list ends here
    return events;
  }

  LocalAppOpenAds service;
};

TEST_F(LocalAppOpenAdsTest, LoadsFailWithTheServiceErrorCodes) {
  struct Case {
    const char* name;
    std::string unit;
    const char* mode;
    bool network;
    std::optional<int> code;
    double latency;
  } cases[] = {
      {"fill", kAppOpenUnits[0], "fill", true, std::nullopt, 0.5},
      {"slow", kAppOpenUnits[1], "slow", true, std::nullopt, 6},
      {"no fill", kAppOpenUnits[0], "nofill", true, AppOpenError::kNoFill, 0.5},
      {"offline", kAppOpenUnits[0], "fill", false, AppOpenError::kNetworkError, 0.5},
      {"bad unit", "ca-app-pub-123/456", "fill", true, AppOpenError::kInvalidRequest, 0},
      {"mediation unit", SdkTesting::kInterUnit, "fill", true, AppOpenError::kInvalidRequest, 0},
  };
  bool initialised = false;
  service.SetUserConsent(true);
  service.Initialize(Requester::Unowned(), [&] { initialised = true; });
  ASSERT_TRUE(RunUntil([&] { return initialised; }));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Engine::Settings::Set("ads", c.mode);
    Engine::Reachability::SetReachable(c.network);
    const Loaded loaded = Load(c.unit);
    EXPECT_NEAR(loaded.after, c.latency, 2 * kFrame);
    EXPECT_EQ(loaded.ad != nullptr, !c.code);
    EXPECT_EQ(loaded.error.has_value(), c.code.has_value());
    if (c.code && loaded.error) {
      EXPECT_EQ(loaded.error->code, *c.code);
      EXPECT_FALSE(loaded.error->message.empty());
    }
    if (loaded.ad) EXPECT_EQ(loaded.ad->Unit(), c.unit);
  }
}

TEST_F(LocalAppOpenAdsTest, AnAdShowsOnceWithinItsLifetime) {
  Loaded first = Load(kAppOpenUnits[0]);
  ASSERT_TRUE(first.ad);
  EXPECT_TRUE(first.ad->CanShow());
  AdValue paid;
  EXPECT_EQ(Show(*first.ad, &paid), (std::vector<std::string>{"opened", "impression", "paid", "closed"}));
  EXPECT_EQ(paid.valueMicros, 8000);
  EXPECT_EQ(paid.currencyCode, "USD");
  EXPECT_FALSE(first.ad->CanShow());
  EXPECT_EQ(Show(*first.ad), std::vector<std::string>{"failed: The ad has already been shown."});

  Loaded old = Load(kAppOpenUnits[1]);
  ASSERT_TRUE(old.ad);
  Engine::DeviceClock::Shift(LocalAppOpenAd::kLifetimeSeconds);
  EXPECT_FALSE(old.ad->CanShow());
  EXPECT_EQ(Show(*old.ad), std::vector<std::string>{"failed: The ad has expired."});
}

TEST_F(LocalAppOpenAdsTest, OneAdAtATimeAndNothingAfterDestroyOrForAGoneRequester) {
  Loaded a = Load(kAppOpenUnits[0]);
  Loaded b = Load(kAppOpenUnits[1]);
  ASSERT_TRUE(a.ad && b.ad);
  std::vector<std::string> aEvents;
  AppOpenAdEvents e;
  e.onOpened = [&] { aEvents.push_back("opened"); };
  e.onClosed = [&] { aEvents.push_back("closed"); };
  a.ad->SetEvents(Requester::Unowned(), e);
  a.ad->Show();
  Run(kFrame * 2);
  EXPECT_TRUE(service.IsShowingAd());
  EXPECT_EQ(Show(*b.ad), std::vector<std::string>{"failed: Another full-screen ad is showing."});

  a.ad->Destroy();  // taken down while on screen: no more events, the screen is free
  EXPECT_FALSE(service.IsShowingAd());
  Run(5);
  EXPECT_EQ(aEvents, std::vector<std::string>{"opened"});

  // A load answered after its requester has gone does nothing.
  Engine::GameObject& manager = Engine::GameObject::Create("manager");
  int answers = 0;
  service.Load(manager, kAppOpenUnits[2],
               [&](std::shared_ptr<AppOpenAd>, std::optional<AppOpenError>) { ++answers; });
  world->Destroy(&manager);
  Run(1);
  EXPECT_EQ(answers, 0);
}

}  // namespace
