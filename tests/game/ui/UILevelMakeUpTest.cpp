/*
 * Checks the level list: which entries are free or locked, what choosing one does, and what
 * survives in the saved preferences. The fixture boots a small main scene with ten level scenes
 * and a fake video provider, and can shut it down and boot again on the same file. Tests raise the
 * player's level, open the list from the lobby and choose an entry, which either starts the level
 * at once or waits for a video's reward. An entry for level n uses index n − 1 for its type and
 * picture and build index n + 1 for its scene.
 */
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "content/ui/LevelMakeUpBuilder.h"
#include "content/ui/LobbyBuilder.h"
#include "engine/core/World.h"
#include "engine/platform/Reachability.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/ui/EventSystem.h"
#include "game/ads/AdManager.h"
#include "game/core/GameManager.h"
#include "game/core/LevelConversation.h"
#include "game/core/LobbyManager.h"
#include "game/core/UiController.h"
#include "game/data/PlayerDataManager.h"
#include "game/ui/UILevelMakeUp.h"
#include "game/ui/UiMainLobby.h"
#include "tests/game/data/DataTestWorld.h"
#include "tests/game/ui/LevelScreensTestWorld.h"
#include "tests/support/KillMoments.h"

namespace Tessel::Testing {
namespace {

using UI::ItemLevelMakeUp;
using UI::UILevelMakeUp;

constexpr float kMakeUpStep = 1 / 60.f;
constexpr int kMakeUpLevels = 10;

// Gives each level scene the two linked components and nothing else, enough for a chosen level to
// load and start.
void BuildMakeUpLevelScene(Engine::Scene&) {
  Engine::GameObject& root = Engine::GameObject::Create("Level");
  auto& conversation = root.AddComponent<LevelConversation>();
  root.AddComponent<Examples::LobbyManager>().levelConversation = &conversation;
}

// Ten levels, each with its own character picture.
TypeLevel TypeOf(int index) { return static_cast<TypeLevel>(index * 2); }

// The main scene's pieces that the list works with (the player data store, the screen registry
// with the built lobby and list, the game manager over ten level scenes, an ad facade over a
// fake mediation controller), on a preference file that outlives a relaunch.
class UILevelMakeUpTest : public ::testing::Test {
 protected:
  UILevelMakeUpTest() {
    Engine::Reachability::SetReachable(true);
    Boot();
  }
  // The world is torn down while its preference store is still open. Reachability is set through a
  // static call, so it is put back for the tests that follow.
  ~UILevelMakeUpTest() override {
    world.reset();
    Engine::Reachability::SetReachable(true);
  }

  void Boot() {
    // The store is opened before the world, which holds a plain pointer to it and does not keep it
    // alive.
    prefs = Engine::PreferenceStore::Open(folder.Path() / "prefs.db");
    world = std::make_unique<Engine::World>();
    world->preferences = prefs.get();
    // Startup and Main take build indexes 0 and 1, so "Level1" lands on 2 and "Level10" on 11.
    std::vector<Engine::SceneEntry> scenes{{"Startup", {}}, {"Main", {}}};
    for (int i = 1; i <= kMakeUpLevels; ++i)
      scenes.push_back({"Level" + std::to_string(i), BuildMakeUpLevelScene});
    world->SetSceneTable(scenes);
    world->LoadSceneAsync(1);
    // This step lets the main scene finish loading, so that the objects below have a scene to go
    // into.
    world->Step(kMakeUpStep);
    {
      // The scope ends with the block, before the next step starts the components. By then their
      // references to each other are all set.
      Engine::World::BuildScope scope(*world);
      data = &Engine::GameObject::Create("PlayerDataManager").AddComponent<PlayerDataManager>();
      auto pictures = std::make_shared<DataTexture>();
      // Pictures are keyed by type and types are twice the index: level 7 has index 6 and type
      // value 12. Code that mixed up index and type would get a wrong picture or none.
      for (int i = 0; i < kMakeUpLevels; ++i) pictures->IconLevelMakeUp.Set(TypeOf(i), Picture(i));
      data->DataTexture = pictures;
      auto& registry = Engine::GameObject::Create("UiController").AddComponent<UI::UiController>();
      registry.loading = &Engine::GameObject::Create("Loading");
      lobby = &Content::LobbyBuilder::Build();
      registry.uiMainLobby = lobby;
      list = &Content::LevelMakeUpBuilder::Build(kMakeUpLevels);
      registry.uiLevelMakeUp = list;
      gameManager = &Engine::GameObject::Create("GameManager").AddComponent<GameManager>();
      gameManager->levelConstraint = std::make_shared<LevelConstraint>();
      gameManager->levelConstraint->startIndexes = {2};
      for (int i = 0; i < kMakeUpLevels; ++i) gameManager->numLevelType.push_back(TypeOf(i));
      gameManager->uiController = &registry;
      Engine::GameObject& ads = Engine::GameObject::Create("AdManager");
      // The fake provider is attached under the ad object before Init runs, so it is there when
      // the facade sets itself up.
      mediation = &Engine::GameObject::Create("Mediation", &ads).AddComponent<FakeMediation>();
      ads.AddComponent<AdManager>().Init();
    }
    world->Step(kMakeUpStep);  // the main scene starts: the lobby shows
    // Turned on after the scene has started, so that warnings logged by the list reach the
    // capture.
    Engine::Log::SetEnabled(true);
  }
  // A new process on the same preference file.
  void Relaunch() {
    // The order matters: the world lets go of the store, the store closes the file, and then Boot
    // opens it again. Pointers such as list and mediation are replaced by Boot.
    world.reset();
    prefs.reset();
    Boot();
  }

  static Engine::SpritePtr Picture(int index) {
    auto sprite = std::make_shared<Engine::Sprite>();
    sprite->name = "icon" + std::to_string(index);
    // The width depends on the index, 207 for icon7, so the native-size check notices a size taken
    // from another picture.
    sprite->size = {200.f + index, 300};
    return sprite;
  }
  static bool Tap(const std::string& name) {
    Engine::Button* button = Engine::EventSystem::Current().FindClickable(name);
    return button && button->Click();
  }
  // Climbs one level at a time through the game's own call. It does nothing if the player is
  // already that far and cannot go back down.
  void ReachDisplayLevel(int level) {
    while (gameManager->DataLevel().DisplayLevel() < level) gameManager->IncreaseLevel();
  }
  // A failed assertion here ends this helper but not the test that called it, which goes on to its
  // next line.
  void OpenList() {
    ASSERT_TRUE(Tap("btnLevel"));
    ASSERT_TRUE(list->IsShow());
  }
  ItemLevelMakeUp& Entry(int levelNumber) const {
    for (const auto& item : list->itemLevelMakeUp)
      if (item->numLevelMakeUp == levelNumber) return *item;
    // A reference cannot stand for "not found", so a missing entry throws and fails the test with
    // its level number.
    throw std::runtime_error("no entry for level " + std::to_string(levelNumber));
  }
  // Clicks the button object itself, so an entry can be chosen even where it is scrolled out of
  // view.
  void Choose(int levelNumber) { Entry(levelNumber).btnAll->Click(); }
  bool LevelButtonShown() const { return lobby->btnLevel->gameObject().activeSelf(); }
  std::vector<int> LoadedScenes() const {
    std::vector<int> out;
    for (Engine::Scene* scene : world->LoadedScenes()) out.push_back(scene->buildIndex);
    return out;
  }
  void StepFrames(int frames) {
    for (int i = 0; i < frames; ++i) world->Step(kMakeUpStep);
  }

  LogCapture logs;
  // Declared before the store and the world, so it is destroyed after them and the preference file
  // is closed before its folder goes.
  TemporaryFolder folder;
  std::unique_ptr<Engine::PreferenceStore> prefs;
  std::unique_ptr<Engine::World> world;
  PlayerDataManager* data = nullptr;
  GameManager* gameManager = nullptr;
  UI::UiMainLobby* lobby = nullptr;
  UILevelMakeUp* list = nullptr;
  FakeMediation* mediation = nullptr;
};

TEST_F(UILevelMakeUpTest, AtLevelFiveTheFirstFiveAreFreeAndTheRestLocked) {
  ReachDisplayLevel(5);
  OpenList();
  EXPECT_FALSE(LevelButtonShown()) << "hidden while the list is open";
  ASSERT_EQ(list->itemLevelMakeUp.size(), static_cast<size_t>(kMakeUpLevels));
  for (int i = 0; i < kMakeUpLevels; ++i) {
    const ItemLevelMakeUp& item = *list->itemLevelMakeUp[static_cast<size_t>(i)];
    const int level = kMakeUpLevels - i;  // the highest first
    // Entry 0 is level 10 and locked; entry 5 is level 5, the first free one from the top.
    const bool locked = level > 5;
    SCOPED_TRACE("entry " + std::to_string(i));
    EXPECT_EQ(item.numLevelMakeUp, level);
    EXPECT_EQ(item.txtLvl->text, std::to_string(level));
    EXPECT_EQ(item.isWatchVideo, locked);
    EXPECT_EQ(item.objLock->activeSelf(), locked);
    EXPECT_FALSE(item.isTouchDone);
    EXPECT_EQ(item.imgLvl->color, locked ? (Engine::Color{0.2f, 0.2f, 0.2f, 1}) : Engine::Color::White());
    ASSERT_TRUE(item.imgLvl->sprite);
    EXPECT_EQ(item.imgLvl->sprite->name, "icon" + std::to_string(level - 1));
    EXPECT_EQ(item.imgLvl->rectTransform()->sizeDelta, item.imgLvl->sprite->size) << "native size";
  }

  ASSERT_TRUE(Tap("btnBack"));
  EXPECT_FALSE(list->IsShow());
  EXPECT_TRUE(LevelButtonShown());
}

struct ChooseCase {
  const char* name;
  friend void PrintTo(const ChooseCase& c, std::ostream* out) { *out << c.name; }
  int level;
  int buildIndex;
};

class UILevelMakeUpChooseTest : public UILevelMakeUpTest, public ::testing::WithParamInterface<ChooseCase> {};

TEST_P(UILevelMakeUpChooseTest, AFreeLevelStartsAtItsFirstStepAndClosesTheList) {
  const ChooseCase& c = GetParam();
  ReachDisplayLevel(5);
  // A step other than 0 is saved first, so that the reset to the first step can be seen.
  data->SetNumNow(4);
  OpenList();
  Choose(c.level);
  EXPECT_TRUE(mediation->shownVideos.empty());
  EXPECT_EQ(data->GetNumNow(), 0);
  EXPECT_TRUE(data->GetUnlockLevelMakeUp(c.level)) << "free levels are marked too";
  EXPECT_FALSE(list->IsShow());
  EXPECT_TRUE(LevelButtonShown());
  EXPECT_EQ(gameManager->numLevelNow, c.buildIndex);
  // The level number is set at once, but the scene itself needs these frames to load. It joins the
  // main scene, which keeps build index 1 in the list.
  StepFrames(2);
  EXPECT_EQ(LoadedScenes(), (std::vector<int>{1, c.buildIndex}));
  EXPECT_FALSE(lobby->IsShow()) << "the level's start leaves the lobby";
}

TEST_F(UILevelMakeUpTest, AChosenLevelIsSavedWholeOrNotAtAll) {
  TestSupport::KillMoments moments(folder.Path() / "prefs.db", folder.Path() / "kills");
  Relaunch();  // the store now opens through the recorder
  ReachDisplayLevel(5);
  data->SetNumNow(4);
  OpenList();
  // Taken after all preparation, so the difference between the two snapshots is the work of the
  // choice alone.
  const std::string before = TestSupport::StoreContents(*prefs);
  moments.Record(true);
  Choose(3);
  moments.Record(false);
  const std::string after = TestSupport::StoreContents(*prefs);
  // If choosing changed nothing, the loop below would pass without proving anything.
  ASSERT_NE(before, after);
  // Each recorded moment must equal one snapshot completely. A file with level 3 marked as
  // unlocked but the step still at 4 would match neither.
  for (const std::string& found : moments.FoundAfterEach())
    EXPECT_TRUE(found == before || found == after) << found;
}

INSTANTIATE_TEST_SUITE_P(Levels, UILevelMakeUpChooseTest,
                         ::testing::Values(ChooseCase{"LevelOneIsBuildIndexTwo", 1, 2},
                                           ChooseCase{"TheCurrentLevel", 5, 6}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(UILevelMakeUpTest, AVideoUnlocksALevelForGoodAcrossARelaunch) {
  ReachDisplayLevel(5);
  OpenList();
  Choose(7);
  EXPECT_EQ(mediation->shownVideos, (std::vector<std::string>{"video_choose_make_up"}));
  // The first tap has spent the entry, so this one must not ask for another video.
  Choose(7);
  EXPECT_EQ(mediation->shownVideos.size(), 1u) << "a second tap while the video is pending does nothing";
  EXPECT_FALSE(gameManager->IsLevelLoading());
  EXPECT_TRUE(list->IsShow());

  // Stands in for the end of the video by calling the reward callback. The unlock and the start of
  // the level hang on it, not on the tap.
  AdManager::Instance()->onGetReward();
  EXPECT_TRUE(data->GetUnlockLevelMakeUp(7));
  EXPECT_EQ(gameManager->numLevelNow, 8);
  EXPECT_FALSE(list->IsShow());
  StepFrames(2);
  EXPECT_EQ(LoadedScenes(), (std::vector<int>{1, 8}));

  Relaunch();
  EXPECT_EQ(gameManager->DataLevel().DisplayLevel(), 5) << "the progression stays below level 7";
  OpenList();
  for (int level = 1; level <= kMakeUpLevels; ++level)
    EXPECT_EQ(Entry(level).isWatchVideo, level > 5 && level != 7) << "level " << level;
  EXPECT_FALSE(Entry(7).objLock->activeSelf());
  Choose(7);
  // The provider was built anew by the relaunch, so its record starts empty and 0 means that this
  // choice asked for nothing.
  EXPECT_EQ(mediation->shownVideos.size(), 0u) << "no video the second time";
  EXPECT_EQ(gameManager->numLevelNow, 8);
}

TEST_F(UILevelMakeUpTest, WithoutAVideoTheEntryStaysSpentUntilTheListIsFilledAgain) {
  mediation->hasVideo = false;
  OpenList();
  Choose(3);
  Choose(3);
  EXPECT_FALSE(gameManager->IsLevelLoading());
  EXPECT_TRUE(Entry(3).isTouchDone);
  EXPECT_FALSE(data->GetUnlockLevelMakeUp(3));

  mediation->hasVideo = true;
  // A video is available now, yet the entry was spent by the failed attempt and stays silent until
  // the list is opened again.
  Choose(3);
  EXPECT_TRUE(mediation->shownVideos.empty()) << "spent";
  list->OnBackPressed();
  OpenList();
  EXPECT_FALSE(Entry(3).isTouchDone);
  Choose(3);
  EXPECT_EQ(mediation->shownVideos, (std::vector<std::string>{"video_choose_make_up"}));
}

TEST_F(UILevelMakeUpTest, EntriesBeyondTheLevelsShowNoPictureAndSayWhy) {
  // Leaves types for indexes 0 to 7 while the list still has ten entries. Entry 0 is level 10 and
  // looks for index 9, which is gone; entry 2 is level 8 and uses index 7, the last one left.
  gameManager->numLevelType.resize(8);
  OpenList();
  EXPECT_FALSE(list->itemLevelMakeUp[0]->imgLvl->sprite) << "level 10";
  EXPECT_EQ(list->itemLevelMakeUp[0]->txtLvl->text, "10");
  EXPECT_TRUE(list->itemLevelMakeUp[2]->imgLvl->sprite) << "level 8";
  EXPECT_TRUE(logs.Contains(Engine::LogLevel::Warning, "no level at index 9"));
}

}  // namespace
}  // namespace Tessel::Testing
