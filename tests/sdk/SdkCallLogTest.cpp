#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "sdk/ads/LocalAdMediation.h"
#include "sdk/analytics/IAnalytics.h"
#include "sdk/analytics/LocalAnalytics.h"
#include "sdk/appopen/LocalAppOpenAds.h"
#include "sdk/core/CallbackQueue.h"
#include "sdk/core/Secrets.h"
#include "sdk/core/Services.h"
#include "tests/sdk/SdkTestWorld.h"

using namespace Sdk;

namespace {

class SdkCallLogTest : public SdkTesting::SdkWorld {
 protected:
  static std::vector<nlohmann::json> FileLines() {
    std::vector<nlohmann::json> lines;
    std::ifstream in(CallLog::File());
    std::string line;
    while (std::getline(in, line)) lines.push_back(nlohmann::json::parse(line));
    return lines;
  }
};

TEST_F(SdkCallLogTest, AnswersWaitForTheUpdatePhaseInTheirOrder) {
  CallbackQueue& queue = CallbackQueue::Current();
  std::vector<std::string> order;
  auto requester = std::make_shared<Engine::LifeToken>();
  queue.Post(Requester::Unowned(), 0.5, [&] { order.push_back("late"); });
  queue.Post(Requester::Unowned(), 0, [&] {
    order.push_back("first");
    queue.Post(Requester::Unowned(), 0, [&] { order.push_back("posted while running"); });
  });
  queue.Post(Requester(requester), 0, [&] { order.push_back("for a gone requester"); });
  queue.Post(Requester::Unowned(), 0, [&] { order.push_back("second"); });
  requester->alive = false;
  EXPECT_TRUE(order.empty()) << "nothing runs inside the call";
  world->Step(kFrame);
  EXPECT_EQ(order, (std::vector<std::string>{"first", "second"}));

  order.clear();
  world->time.timeScale = 0;  // paused: unscaled time still runs
  Run(0.5);
  EXPECT_EQ(order, (std::vector<std::string>{"posted while running", "late"}));
  EXPECT_EQ(queue.Pending(), 0u);
}

TEST_F(SdkCallLogTest, EveryCallAndAnswerIsAJsonLineOnDisk) {
  LocalAdMediation ads;
  ads.SetSdkKey(SdkTesting::kSdkKey);
  ads.InitializeSdk();
  ads.LoadAd(AdKind::Interstitial, SdkTesting::kInterUnit);
  Run(1);
  LocalAnalytics analytics;
  analytics.LogEvent("tap_to_play");

  const auto lines = FileLines();
  std::vector<std::string> seen;
  uint64_t seq = 0;
  for (const auto& line : lines) {
    EXPECT_GT(line["seq"].get<uint64_t>(), seq);
    seq = line["seq"].get<uint64_t>();
    EXPECT_TRUE(line.contains("time") && line.contains("clock"));
    seen.push_back(line["service"].get<std::string>() + "." +
                   (line.contains("call") ? line["call"] : line["callback"]).get<std::string>());
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"ads.SetSdkKey", "ads.InitializeSdk", "ads.LoadAd",
                                            "ads.OnSdkInitialized", "ads.OnAdLoadFailed",
                                            "analytics.AutomaticEvent", "analytics.LogEvent"}));
  EXPECT_EQ(lines[4]["kind"], "interstitial");
  EXPECT_EQ(lines[3]["clock"].get<int64_t>(), kStartClock);

  // The report takes what is new since it last looked.
  EXPECT_EQ(CallLog::Current().TakeNew("ads").size(), 5u);
  EXPECT_TRUE(CallLog::Current().TakeNew("ads").empty());
  ads.LoadAd(AdKind::Rewarded, SdkTesting::kRewardUnit);
  EXPECT_EQ(CallLog::Current().TakeNew("ads").size(), 1u);
  EXPECT_EQ(CallLog::Current().TakeNew("analytics").size(), 2u);

  // A relaunch appends to the same file.
  Relaunch();
  LocalAnalytics again;
  again.LogEvent("after_relaunch");
  EXPECT_EQ(FileLines().size(), lines.size() + 1 + 2);
}

TEST_F(SdkCallLogTest, TheSdkKeyAndUnitsAreNeverLoggedInFull) {
  const std::vector<std::string> secrets{SdkTesting::kSdkKey, SdkTesting::kInterUnit, SdkTesting::kBannerUnit,
                                         SdkTesting::kAppOpenUnits[0]};
  LocalAdMediation ads;
  ads.SetSdkKey(SdkTesting::kSdkKey);
  ads.SetSdkKey(SdkTesting::kSdkKey + "!");  // a malformed key is still the key
  ads.InitializeSdk();
  Run(1);
  ads.LoadAd(AdKind::Interstitial, SdkTesting::kInterUnit);
  ads.ShowAdView(AdKind::Banner, SdkTesting::kBannerUnit);  // misuse: logged with its unit
  LocalAppOpenAds appOpen;
  appOpen.Load(Requester::Unowned(), SdkTesting::kAppOpenUnits[0], nullptr);
  Run(1);

  std::ifstream in(CallLog::File());
  const std::string file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  ASSERT_FALSE(logLines.empty());
  for (const auto& secret : secrets) {
    EXPECT_EQ(file.find(secret), std::string::npos) << secret;
    for (const auto& line : logLines) EXPECT_EQ(line.find(secret), std::string::npos) << line;
  }
  EXPECT_NE(file.find(Secrets::Mask(SdkTesting::kSdkKey)), std::string::npos);
  EXPECT_NE(file.find("****cdef"), std::string::npos) << "the tail tells the units apart";
  EXPECT_TRUE(LogHas("****ccdd"));
  EXPECT_EQ(Secrets::Mask("short"), "****");
}

TEST_F(SdkCallLogTest, EachWorldHasItsOwnServicesAndInstalledOnesReplaceTheStandIns) {
  struct CountingAnalytics : IAnalytics {
    int* events;
    explicit CountingAnalytics(int* counter) : events(counter) {}
    void SetAnalyticsCollectionEnabled(bool) override {}
    void SetSessionTimeout(double) override {}
    void SetUserProperty(const std::string&, const std::string&) override {}
    void LogEvent(const std::string&, const std::vector<AnalyticsParameter>&) override { ++*events; }
  };
  IAnalytics& standIn = Services::Analytics();
  EXPECT_NE(dynamic_cast<LocalAnalytics*>(&standIn), nullptr);
  EXPECT_EQ(&Services::Analytics(), &standIn);
  EXPECT_NE(dynamic_cast<LocalAdMediation*>(&Services::Mediation()), nullptr);

  int counted = 0;
  Services::Install<IAnalytics>(std::make_unique<CountingAnalytics>(&counted));
  Services::Analytics().LogEvent("tap_to_play");
  EXPECT_EQ(counted, 1);
  EXPECT_TRUE(CallLog::Current().Entries("analytics").empty());

  Relaunch();
  EXPECT_NE(dynamic_cast<LocalAnalytics*>(&Services::Analytics()), nullptr)
      << "a new run starts with stand-ins";
}

}  // namespace

// Only a small window stays in memory; what readers ask for beyond it comes back from the file,
// whole and in order, and lines an earlier run left in the file are not this log's.
TEST_F(SdkCallLogTest, ReadersSeeEveryEntryWhenMostAreOnlyOnDisk) {
  {
    std::filesystem::create_directories(CallLog::File().parent_path());
    std::ofstream earlier(CallLog::File());
    earlier << R"({"seq": 1, "service": "analytics", "call": "fromAnEarlierRun"})"
            << "\n";
  }
  CallLog& log = CallLog::Current();
  const size_t many = CallLog::kKeptInMemory * 3 + 5;
  for (size_t i = 0; i < many; ++i) {
    log.Call("analytics", "LogEvent", {{"n", i}});
    if (i % 2 == 0) log.Call("ads", "LoadAd", {{"n", i}});
  }
  EXPECT_LE(log.Recent().size(), CallLog::kKeptInMemory) << "memory keeps only the latest entries";

  auto numbers = [](const std::vector<nlohmann::json>& entries) {
    std::vector<size_t> n;
    for (const auto& e : entries) n.push_back(e.value("n", size_t{999999}));
    return n;
  };
  std::vector<size_t> all(many);
  for (size_t i = 0; i < many; ++i) all[i] = i;
  EXPECT_EQ(numbers(log.Entries("analytics")), all);
  EXPECT_EQ(numbers(log.TakeNew("analytics")), all) << "the first take reaches back past the window";
  EXPECT_TRUE(log.TakeNew("analytics").empty());
  log.Call("analytics", "LogEvent", {{"n", many}});
  EXPECT_EQ(numbers(log.TakeNew("analytics")), std::vector<size_t>{many});
  EXPECT_EQ(log.Entries("ads").size(), (many + 1) / 2);
}

// Without a file to read back from, memory keeps the large window, so the report still has them.
TEST_F(SdkCallLogTest, WithoutAFileTheEntriesStayInMemory) {
  // A regular file where the log's folder should be: the log cannot be opened.
  std::ofstream(dir / "sdk") << "not a folder";
  CallLog& log = CallLog::Current();
  const size_t many = CallLog::kKeptInMemory * 2;
  for (size_t i = 0; i < many; ++i) log.Call("analytics", "LogEvent", {{"n", i}});
  EXPECT_EQ(log.Entries("analytics").size(), many);
  EXPECT_EQ(log.TakeNew("analytics").size(), many);
}
