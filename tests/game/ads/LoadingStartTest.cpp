// The start-up scene's loading screen and the app-open ads it starts: the consent question on
// the first run, the loading bar's timing, the three-unit fallback and when an ad shows.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "content/main/StartupScene.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/platform/AppState.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/Settings.h"
#include "engine/prefs/PreferenceStore.h"
#include "game/ads/AdManager.h"
#include "game/ads/AppOpenAdManager.h"
#include "game/ads/LoadingStartManager.h"
#include "game/ads/MaxMediationController.h"
#include "game/ui/PopupGDPR.h"
#include "sdk/appopen/IAppOpenAds.h"
#include "sdk/core/PublisherSettings.h"
#include "sdk/core/Services.h"
#include "tests/game/ads/AdsTestWorld.h"
#include "tests/game/data/DataTestWorld.h"

namespace Tessel::Testing {
namespace {

const std::vector<std::string> kUnits{"ca-app-pub-1234567890123456/1111111111",
                                      "ca-app-pub-1234567890123456/2222222222",
                                      "ca-app-pub-1234567890123456/3333333333"};

// One app-open ad handed out by the scripted service; the test fires its events.
class ScriptedAppOpenAd : public Sdk::AppOpenAd {
 public:
  explicit ScriptedAppOpenAd(std::string unit) : unit(std::move(unit)) {}
  void SetEvents(const Sdk::Requester&, Sdk::AppOpenAdEvents e) override { events = std::move(e); }
  bool CanShow() const override { return !destroyed; }
  void Show() override { ++shows; }
  void Destroy() override { destroyed = true; }
  const std::string& Unit() const override { return unit; }

  std::string unit;
  Sdk::AppOpenAdEvents events;
  int shows = 0;
  bool destroyed = false;
};

// The app-open service driven by hand: loads wait until the test fills or fails them. Start-up
// calls go to a journal shared with the mediation SDK, to see their order.
class ScriptedAppOpenAds : public Sdk::IAppOpenAds {
 public:
  struct Request {
    std::string unit;
    LoadCallback answer;
  };
  explicit ScriptedAppOpenAds(std::vector<std::string>* journal) : journal(journal) {}

  void SetUserConsent(bool consent) override {
    journal->push_back(std::string("app-open consent ") + (consent ? "yes" : "no"));
  }
  void Initialize(const Sdk::Requester&, std::function<void()> onInitialized) override {
    journal->push_back("app-open initialise");
    initialized = std::move(onInitialized);
  }
  void Load(const Sdk::Requester&, const std::string& unit, LoadCallback onLoaded) override {
    requests.push_back({unit, std::move(onLoaded)});
  }

  void FinishInit() {
    if (initialized) initialized();
  }
  // Answers request i; the answer may ask for the next load, so it is taken out of the list first.
  void Answer(size_t i, std::shared_ptr<Sdk::AppOpenAd> ad, std::optional<Sdk::AppOpenError> error) {
    LoadCallback answer = std::move(requests.at(i).answer);
    if (answer) answer(std::move(ad), error);
  }
  std::shared_ptr<ScriptedAppOpenAd> FillLast() {
    auto ad = std::make_shared<ScriptedAppOpenAd>(requests.back().unit);
    Answer(requests.size() - 1, ad, std::nullopt);
    return ad;
  }
  void FailLast() {
    Answer(requests.size() - 1, nullptr, Sdk::AppOpenError{Sdk::AppOpenError::kNoFill, "No fill."});
  }
  std::vector<std::string> Units() const {
    std::vector<std::string> units;
    for (const Request& r : requests) units.push_back(r.unit);
    return units;
  }

  std::vector<Request> requests;

 private:
  std::vector<std::string>* journal;
  std::function<void()> initialized;
};

class JournalMediation : public ScriptedMediation {
 public:
  explicit JournalMediation(std::vector<std::string>* journal) : journal(journal) {}
  void SetHasUserConsent(bool consent) override {
    journal->push_back(std::string("mediation consent ") + (consent ? "yes" : "no"));
  }
  void InitializeSdk() override { journal->push_back("mediation initialise"); }

 private:
  std::vector<std::string>* journal;
};

// A run of the build's start-up scene over scripted ad services, with a main scene that only
// marks that it was loaded. Relaunch starts a new process on the same preference file.
class LoadingStartTest : public ::testing::Test {
 protected:
  static constexpr float kFrame = 1 / 60.f;

  // A load asked for in a Start completes at the end of that same frame, so holding it from
  // the test body is too late: this holds it in the frame it is asked for.
  class MainSceneHold : public Engine::Component {
   protected:
    void LateUpdate() override {
      LoadingStartManager* manager = LoadingStartManager::Instance();
      if (held || !manager || !manager->loadSceneAsync) return;
      manager->loadSceneAsync->allowSceneActivation = false;
      held = true;
    }

   private:
    bool held = false;
  };

  LoadingStartTest() {
    Engine::DataFolder::SetOverride(folder.Path());
    Engine::Settings::Reset();
    Engine::Settings::Set(Sdk::PublisherSettings::kAppOpenUnits, kUnits);
    Boot();
  }
  ~LoadingStartTest() override {
    world.reset();
    prefs.reset();
    Engine::AppState::Clear();
    Engine::Settings::Reset();
    Engine::DataFolder::SetOverride({});
  }

  void Boot() {
    world.reset();
    Engine::AppState::Clear();
    prefs = Engine::PreferenceStore::Open(folder.Path() / "prefs.db");
    world = std::make_unique<Engine::World>();
    world->preferences = prefs.get();
    auto appOpenFake = std::make_unique<ScriptedAppOpenAds>(&journal);
    appOpen = appOpenFake.get();
    Sdk::Services::Install<Sdk::IAppOpenAds>(std::move(appOpenFake));
    Sdk::Services::Install<Sdk::IAdMediation>(std::make_unique<JournalMediation>(&journal));
    Sdk::Services::Install<Sdk::IAttribution>(std::make_unique<RecordingAttribution>(&attributionEvents));
    Sdk::Services::Install<Sdk::IAnalytics>(std::make_unique<RecordingAnalytics>(&events));
    world->SetSceneTable({{"Startup", Content::StartupScene::Build},
                          {"Main", [](Engine::Scene&) { Engine::GameObject::Create("MainMarker"); }}});
    world->LoadSceneAsync(0);
    world->Step(0);  // builds the scene
    if (holdMainScene) Engine::GameObject::Create("MainSceneHold").AddComponent<MainSceneHold>();
    world->Step(0);  // starts it
    manager = LoadingStartManager::Instance();
  }
  void Relaunch() {
    journal.clear();
    Boot();
  }
  void StepFor(float seconds) {
    for (float t = 0; t < seconds - kFrame / 2; t += kFrame) world->Step(kFrame);
  }
  // Runs until the game clock reads `seconds` since the boot.
  void StepUntil(double seconds) {
    while (world->time.unscaledTime < seconds - 1e-6) world->Step(kFrame);
  }
  bool MainLoaded() const { return world->GetSceneByBuildIndex(1) != nullptr; }
  UI::PopupGDPR* Popup() const { return manager ? manager->popupGDPR.Get() : nullptr; }
  bool PopupShown() const { return Popup() && Popup()->gameObject().activeInHierarchy(); }
  AppOpenAdManager& AppOpen() const { return AppOpenAdManager::Instance(); }
  // Starts a run whose player answered the consent question before.
  void BootAnswered(int answer = 1) {
    prefs->SetInt(UI::PopupGDPR::kShowKey, 1);
    prefs->SetInt(UI::PopupGDPR::kAgreeKey, answer);
    Relaunch();
  }
  // The service answers the initialisation and the first ad fills on the first unit.
  std::shared_ptr<ScriptedAppOpenAd> FirstAdLoaded() {
    appOpen->FinishInit();
    EXPECT_EQ(appOpen->requests.size(), 1u);
    return appOpen->requests.empty() ? nullptr : appOpen->FillLast();
  }
  static void Foreground() {
    Engine::AppState::SetPaused(true);
    Engine::AppState::SetPaused(false);
  }

  TemporaryFolder folder;
  std::unique_ptr<Engine::PreferenceStore> prefs;
  std::unique_ptr<Engine::World> world;
  std::vector<std::string> journal;
  std::vector<std::string> attributionEvents;
  std::vector<LoggedEvent> events;
  ScriptedAppOpenAds* appOpen = nullptr;
  LoadingStartManager* manager = nullptr;
  bool holdMainScene = false;  // the next boot's main scene waits until the test lets it in
};

// ----- consent and start-up ----------------------------------------------------------------------

struct ConsentCase {
  const char* button;
  int stored;
  const char* consent;
};
void PrintTo(const ConsentCase& c, std::ostream* os) { *os << c.button; }

class ConsentFirstRunTest : public LoadingStartTest, public ::testing::WithParamInterface<ConsentCase> {};

TEST_P(ConsentFirstRunTest, NothingStartsUntilThePopupIsClosedThenEitherAnswerStartsIt) {
  ASSERT_NE(manager, nullptr);
  StepFor(3);
  ASSERT_TRUE(PopupShown());
  EXPECT_TRUE(journal.empty()) << "no ad service is told anything before the answer";
  EXPECT_EQ(AdManager::Instance()->Mediation(), nullptr) << "the mediation SDK is not started";
  EXPECT_TRUE(appOpen->requests.empty());
  EXPECT_FALSE(MainLoaded());
  EXPECT_FALSE(manager->IsStarted());
  EXPECT_EQ(manager->imgLoading->fillAmount, 0) << "the bar waits too";
  EXPECT_EQ(prefs->GetInt(UI::PopupGDPR::kShowKey), 1);

  const ConsentCase& c = GetParam();
  Engine::Button* answer = c.stored == 1 ? Popup()->btnAgree.Get() : Popup()->btnNoAgree.Get();
  ASSERT_NE(answer, nullptr);
  EXPECT_EQ(answer->gameObject().name, c.button);
  ASSERT_TRUE(answer->Click());
  StepFor(kFrame);

  EXPECT_FALSE(PopupShown());
  EXPECT_EQ(prefs->GetInt(UI::PopupGDPR::kAgreeKey), c.stored);
  const std::string consent = c.consent;
  EXPECT_EQ(journal, (std::vector<std::string>{"mediation consent " + consent, "mediation initialise",
                                               "app-open consent " + consent, "app-open initialise"}))
      << "each service hears the answer before it starts";
  EXPECT_NE(AdManager::Instance()->Mediation(), nullptr);
  EXPECT_TRUE(MainLoaded());
  EXPECT_EQ(world->LoadedScenes().size(), 1u) << "the main scene replaces the start-up scene";
  EXPECT_EQ(LoadingStartManager::Instance(), manager) << "the manager survives the scene change";
  EXPECT_NE(AdManager::Instance(), nullptr) << "and so does the ad facade";
  appOpen->FinishInit();
  EXPECT_EQ(appOpen->Units(), std::vector<std::string>{kUnits[0]})
      << "the first load follows the initialisation";
}

INSTANTIATE_TEST_SUITE_P(Answers, ConsentFirstRunTest,
                         ::testing::Values(ConsentCase{"btnAgree", 1, "yes"},
                                           ConsentCase{"btnNoAgree", 2, "no"}));

TEST_F(LoadingStartTest, ConsentIsAskedOnceEvenWhenTheFirstRunQuitsBeforeAnswering) {
  StepFor(1);
  ASSERT_TRUE(PopupShown());
  Relaunch();  // quit without an answer
  StepFor(kFrame);
  EXPECT_FALSE(PopupShown());
  EXPECT_TRUE(manager->IsStarted());
  EXPECT_TRUE(MainLoaded());
  EXPECT_EQ(journal, (std::vector<std::string>{"mediation consent no", "mediation initialise",
                                               "app-open consent no", "app-open initialise"}))
      << "no answer is no consent";

  BootAnswered(1);
  EXPECT_FALSE(PopupShown());
  EXPECT_TRUE(manager->IsStarted()) << "a later run starts at once";
  EXPECT_EQ(journal[0], "mediation consent yes");
  EXPECT_EQ(journal[2], "app-open consent yes");
}

// ----- loading bar ---------------------------------------------------------------------------------

struct BarCase {
  const char* name;
  double sceneReadyAt;  // seconds after boot when the main scene may finish loading; 0: at once
  double fadeStartsAt;
};
void PrintTo(const BarCase& c, std::ostream* os) { *os << c.name; }

class LoadingBarTest : public LoadingStartTest, public ::testing::WithParamInterface<BarCase> {};

TEST_P(LoadingBarTest, BarTakesAtLeastItsTimeThenFillsAndFadesOnceTheSceneIsIn) {
  const BarCase& c = GetParam();
  holdMainScene = c.sceneReadyAt > 0;
  BootAnswered();
  ASSERT_TRUE(manager->IsStarted());
  ASSERT_TRUE(manager->loadSceneAsync);
  Engine::UiImage* bar = manager->imgLoading.Get();
  Engine::CanvasGroup* group = manager->group.Get();
  ASSERT_NE(bar, nullptr);
  ASSERT_NE(group, nullptr);
  ASSERT_TRUE(manager->objSpine);
  EXPECT_FLOAT_EQ(manager->timeLoading, 5);

  StepUntil(0.1);
  EXPECT_EQ(MainLoaded(), c.sceneReadyAt == 0);
  StepUntil(1);
  EXPECT_GT(bar->fillAmount, 0.5f) << "an out-quint ease: most of the way early";
  EXPECT_LT(bar->fillAmount, 0.9f);
  StepUntil(4.9);
  EXPECT_TRUE(manager->objSpine->activeSelf()) << "the bar's tween is not over before its time";
  EXPECT_EQ(group->alpha, 1);

  if (c.sceneReadyAt > 0) {
    StepUntil(c.sceneReadyAt);
    EXPECT_FLOAT_EQ(bar->fillAmount, 0.9f) << "the bar waits at 90 % for the scene";
    ASSERT_TRUE(manager->objSpine) << "the loading screen stays until the scene is in";
    EXPECT_FALSE(manager->objSpine->activeSelf()) << "the figure goes when the bar is at 90 %";
    EXPECT_EQ(group->alpha, 1);
    manager->loadSceneAsync->allowSceneActivation = true;
  }
  StepUntil(c.fadeStartsAt + 3 * kFrame);
  EXPECT_TRUE(MainLoaded());
  ASSERT_TRUE(manager->objSpine);
  EXPECT_FALSE(manager->objSpine->activeSelf());
  EXPECT_LT(group->alpha, 1) << "fading";
  StepUntil(c.fadeStartsAt + 0.1 + 3 * kFrame);
  EXPECT_FLOAT_EQ(bar->fillAmount, 1) << "full within 0.1 s";
  EXPECT_GT(group->alpha, 0);
  StepUntil(c.fadeStartsAt + 0.2 + 4 * kFrame);
  EXPECT_EQ(manager->group.Get(), nullptr) << "faded out in 0.2 s and destroyed";
  ASSERT_EQ(LoadingStartManager::Instance(), manager) << "the manager stays for the foreground handler";
}

INSTANTIATE_TEST_SUITE_P(SceneLoads, LoadingBarTest,
                         ::testing::Values(BarCase{"FastSceneLoad", 0, 5}, BarCase{"SlowSceneLoad", 8, 8}));

// ----- app-open ads ----------------------------------------------------------------------------------

TEST_F(LoadingStartTest, FirstAdShowsAsSoonAsLoadedLaterOnesOnReturnToTheForeground) {
  BootAnswered();
  auto first = FirstAdLoaded();
  ASSERT_TRUE(first);
  EXPECT_EQ(first->shows, 1) << "shown at once, while the loading screen is still up";
  EXPECT_TRUE(AppOpen().isFirtShow);
  first->events.onOpened();
  first->events.onClosed();
  EXPECT_TRUE(first->destroyed);
  EXPECT_FALSE(AppOpen().isShowingAd);
  ASSERT_EQ(appOpen->Units(), (std::vector<std::string>{kUnits[0], kUnits[0]}))
      << "reloads from the first unit";
  auto second = appOpen->FillLast();
  StepFor(10);
  EXPECT_EQ(second->shows, 0) << "a later ad waits";
  Foreground();
  EXPECT_EQ(second->shows, 1);
}

TEST_F(LoadingStartTest, ForegroundWhileAnAdIsOnScreenDoesNothing) {
  BootAnswered();
  auto first = FirstAdLoaded();
  first->events.onOpened();
  const size_t loads = appOpen->requests.size();
  Foreground();
  EXPECT_EQ(first->shows, 1);
  EXPECT_EQ(appOpen->requests.size(), loads) << "no load either";
  EXPECT_FALSE(first->destroyed);
}

TEST_F(LoadingStartTest, ThreeUnitFailuresStopLoadingUntilAReset) {
  BootAnswered();
  appOpen->FinishInit();
  for (int i = 0; i < 3; ++i) appOpen->FailLast();
  EXPECT_EQ(appOpen->Units(), kUnits) << "each unit once, in order";
  StepFor(30);
  EXPECT_EQ(appOpen->requests.size(), 3u) << "no fourth load by itself";
  Foreground();  // resets to the first unit
  ASSERT_EQ(appOpen->requests.size(), 4u);
  EXPECT_EQ(appOpen->requests[3].unit, kUnits[0]);
  appOpen->FailLast();
  auto ad = appOpen->FillLast();  // the second unit fills
  EXPECT_EQ(ad->unit, kUnits[1]);
  EXPECT_EQ(ad->shows, 1) << "still the first ad of the run";
}

TEST_F(LoadingStartTest, FailureToShowDropsTheAdAndReloadsFromTheFirstUnit) {
  BootAnswered();
  appOpen->FinishInit();
  appOpen->FailLast();
  auto ad = appOpen->FillLast();
  ASSERT_EQ(ad->shows, 1);
  ad->events.onFailedToShow(Sdk::AppOpenError{Sdk::AppOpenError::kNotReady, "The ad has expired."});
  EXPECT_TRUE(ad->destroyed);
  EXPECT_FALSE(AppOpen().isShowingAd);
  EXPECT_EQ(appOpen->Units(), (std::vector<std::string>{kUnits[0], kUnits[1], kUnits[0]}));
  auto next = appOpen->FillLast();
  EXPECT_EQ(next->shows, 0) << "the run has had its first showing";
}

TEST_F(LoadingStartTest, AnswerToALoadThatWasStartedOverIsDropped) {
  BootAnswered();
  appOpen->FinishInit();
  Foreground();  // no ad yet: starts over from the first unit, beside the pending load
  ASSERT_EQ(appOpen->requests.size(), 2u);
  auto stale = std::make_shared<ScriptedAppOpenAd>(kUnits[0]);
  appOpen->Answer(0, stale, std::nullopt);
  EXPECT_TRUE(stale->destroyed);
  EXPECT_EQ(stale->shows, 0);
  EXPECT_EQ(appOpen->requests.size(), 2u);
  EXPECT_EQ(appOpen->FillLast()->shows, 1);
}

// The mediation ads clear the flag whenever one is shown, through the facade or the controller.
TEST_F(LoadingStartTest, ShowingAnInterstitialOrRewardedVideoClearsIsShowAds) {
  BootAnswered();
  auto* mediation = dynamic_cast<ScriptedMediation*>(&Sdk::Services::Mediation());
  ASSERT_NE(mediation, nullptr);
  mediation->ready[Sdk::AdKind::Interstitial] = true;
  mediation->ready[Sdk::AdKind::Rewarded] = true;
  auto* controller = AdManager::Instance()->gameObject().GetComponentInChildren<MaxMediationController>();
  ASSERT_NE(controller, nullptr);
  EXPECT_TRUE(AppOpen().IsShowAds);
  controller->ShowInterstitial("inter_end_game_win");
  EXPECT_FALSE(AppOpen().IsShowAds);
  AppOpen().IsShowAds = true;
  EXPECT_TRUE(AdManager::Instance()->ShowAd("video_choose_item", ShowType::VIDEO_REWARD));
  EXPECT_FALSE(AppOpen().IsShowAds);
  EXPECT_EQ(mediation->shows.size(), 2u);
}

}  // namespace
}  // namespace Tessel::Testing
