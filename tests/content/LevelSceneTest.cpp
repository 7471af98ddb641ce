/*
 * Boots the game on a temporary data folder and checks the levels that the content code builds
 * against their level data and the scene table. Most tests go the same way: a build index is
 * looked up in the scene table, Play loads that level through the game manager, and the test
 * drives the level controller or its end action by hand, letting the host run a little so the
 * effects show. One test instead calls the scene builder directly, to read the errors it returns.
 * The game's managers are reached through GameManager::Instance, so what one level leaves in them
 * is still there for the next.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "app/host/GameHost.h"
#include "content/Build.h"
#include "content/levels/LevelScene.h"
#include "content/levels/LevelTable.h"
#include "content/levels/prefabs/ToolPrefabs.h"
#include "content/ui/TutBuilder.h"
#include "engine/core/World.h"
#include "engine/platform/DataFolder.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "game/core/GameFSM.h"
#include "game/core/GameManager.h"
#include "game/core/LevelConversation.h"
#include "game/core/LevelManager.h"
#include "game/core/UiController.h"
#include "game/data/PlayerDataManager.h"
#include "game/level/EndAction.h"
#include "game/level/LevelController.h"
#include "game/ui/UITut.h"
#include "game/ui/UiTop.h"
#include "tests/content/prefabs/WithoutPrefab.h"
#include "tests/game/data/DataTestWorld.h"
#include "tests/support/AnsweredConsent.h"

namespace {

using Content::LevelData;
using Content::LevelScene;

class LevelSceneTest : public ::testing::Test {
 protected:
  // The folder name carries the process id, so test processes running side by side don't share
  // data. The consent answer has to be on disk before Boot, and the half second lets the first
  // scene come up before a test asks for a level.
  void SetUp() override {
    dir = std::filesystem::temp_directory_path() / ("mk-levels-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    TestSupport::SeedAnsweredConsent(dir);  // boots past the first-run consent question
    host = std::make_unique<Host::GameHost>(Host::GameHost::Config{dir, 1, Content::InstallBuild});
    host->Boot();
    host->RunFor(0.5);
  }
  // The host goes first, while its data folder still exists; after that the override is cleared
  // and the folder removed.
  void TearDown() override {
    host.reset();
    Engine::DataFolder::SetOverride({});
    std::filesystem::remove_all(dir);
  }

  // Loads the level scene as the lobby's play button does and lets it start.
  Tessel::LevelManager& Play(int buildIndex) {
    // LoadChooseLevel counts from one below the build index: build index 5 is asked for as 4.
    Tessel::GameManager::Instance()->LoadChooseLevel(buildIndex - 1);
    host->RunFor(0.5);
    Tessel::LevelManager* manager = Tessel::GameManager::Instance()->LevelManager();
    EXPECT_NE(manager, nullptr);
    return *manager;
  }

  std::filesystem::path dir;
  std::unique_ptr<Host::GameHost> host;
};

// The scene table's level scenes by build index, with the data file each one reads.
struct TableLevel {
  int buildIndex;
  const char* data;
};

// Returns the four named levels in scene table order, not in the order of the names array. The
// index moves on for each scene, matched or not, so it stays the true build index.
std::vector<TableLevel> DataLevels() {
  std::vector<TableLevel> levels;
  const auto scenes = Content::LevelTable::Scenes();
  const char* names[] = {"office", "book_beauty", "mermaid", "lv_camera"};
  int index = Content::LevelTable::firstLevelIndex;
  for (const auto& scene : scenes) {
    for (const char* name : names)
      if (scene.name == LevelScene::SceneName(name)) levels.push_back({index, name});
    ++index;
  }
  return levels;
}

TEST_F(LevelSceneTest, EveryLevelBuildsWithAllItsToolsAndStartsWithItsConversation) {
  Tessel::Testing::LogCapture logs;
  const auto levels = DataLevels();
  // Without this count a level missing from the table would simply be skipped by the loop, and the
  // test would still pass.
  ASSERT_EQ(levels.size(), 4u) << "all four levels are in the scene table";
  for (const TableLevel& level : levels) {
    SCOPED_TRACE(level.data);
    const LevelData data = LevelData::Load(level.data);
    Tessel::LevelManager& manager = Play(level.buildIndex);
    ASSERT_TRUE(manager.levelController);
    Tessel::LevelController& controller = *manager.levelController;
    EXPECT_EQ(controller.typeLevel, data.typeLevel);
    // The type list starts two below the build index, one less than the number Play hands to
    // LoadChooseLevel: build index 5 reads entry 3.
    EXPECT_EQ(Tessel::GameManager::Instance()->numLevelType.at(level.buildIndex - 2), data.typeLevel)
        << "the game manager's level types follow the scene table";
    EXPECT_EQ(Tessel::GameManager::Instance()->GameStateController().CurrentGameState(),
              Tessel::GameState::IN_GAME);
    EXPECT_EQ(controller.numNow, 0) << "a fresh level opens with its conversation";

    const Tessel::StepScript& script = controller.Script();
    // Steps are numbered from 1 and the last one is included, since 0 stands for the conversation.
    for (int number = 1; number <= script.StepCount(); ++number)
      EXPECT_NE(script.At(number).Tool(controller), nullptr)
          << "step " << number << ": " << script.At(number).FieldName();

    ASSERT_TRUE(manager.levelConversation);
    EXPECT_EQ(manager.levelConversation->nameActor, data.conversation.nameActor);
    EXPECT_EQ(manager.levelConversation->writerLevel[2], data.conversation.writerLevel[2]);
    EXPECT_EQ(manager.levelConversation->typeSex, data.conversation.typeSex);

    ASSERT_TRUE(controller.endAction);
    const Tessel::EndAction& finale = *controller.endAction;
    ASSERT_TRUE(finale.objMain && finale.objFirst && finale.fxStar);
    EXPECT_TRUE(finale.objMain->activeSelf());
    EXPECT_FALSE(finale.objFirst->activeSelf()) << "the finished look waits for the finale";
    EXPECT_FALSE(finale.fxStar->activeSelf());
    // The second look exists exactly when the level data has an upgrade.
    EXPECT_EQ(static_cast<bool>(finale.objSecond), data.upgraded.has_value());
    ASSERT_TRUE(finale.bgFirst);
    EXPECT_FALSE(Engine::ArtLibrary::IsFallback(*finale.bgFirst));

    const auto* top = Tessel::GameManager::Instance()->UiController()->uiTop.Get();
    ASSERT_TRUE(top && top->imgBG && top->imgBG->sprite);
    // Only the start of the sprite's name is compared, so the name may carry more after the
    // backdrop's.
    EXPECT_TRUE(top->imgBG->sprite->name.starts_with(data.backdrop)) << "the level's own room is behind it";
  }
  // The capture was opened before the first level, so an error logged while any of the four loads
  // or starts fails the test here.
  for (const auto& line : logs.Lines()) EXPECT_NE(line.level, Engine::LogLevel::Error) << line.text;
}

// Finds a level by its type. The position in the type list plus firstLevelIndex is the build
// index, so the type at position 3 gives firstLevelIndex + 3; a type that isn't listed gives -1,
// which callers check before they call Play.
int BuildIndexOf(Tessel::TypeLevel type) {
  const auto types = Content::LevelTable::LevelTypes();
  const auto it = std::find(types.begin(), types.end(), type);
  return it == types.end() ? -1 : Content::LevelTable::firstLevelIndex + static_cast<int>(it - types.begin());
}

// The tutorial panel outlives the levels: the boss's steps read its own captions, and the level
// played after it the default ones again.
TEST_F(LevelSceneTest, TheBossShowsItsOwnCaptionOnEachStepAndTheNextLevelTheDefaultOnes) {
  // Taken once, before a level is loaded, and still read after the second Play below.
  Tessel::UI::UITut& tut = *Tessel::GameManager::Instance()->UiController()->uiTut;
  const int boss = BuildIndexOf(Tessel::TypeLevel::GZ_BOSS);
  ASSERT_GE(boss, 0);
  Tessel::LevelController& controller = *Play(boss).levelController;
  struct Case {
    int step;
    const char* caption;  // nullptr: the panel is closed
  };
  const Case cases[] = {{1, "SCRUB THE GRIME OFF!"},
                        {2, Tessel::UI::UITut::scarCaption},
                        {3, "PULL OUT THE SPLINTERS!"},
                        {4, "PAINT THE MASK ON!"},
                        {5, "WIPE THE MASK OFF!"},
                        {6, "DROP IN THE EYE DROPS!"},
                        {7, nullptr}};
  for (const Case& c : cases) {
    SCOPED_TRACE("step " + std::to_string(c.step));
    // NextEnter moves to the step after numNow, so numNow is put one short: for step 3 it is set
    // to 2.
    controller.numNow = c.step - 1;
    controller.NextEnter();
    host->RunFor(0.2);
    ASSERT_EQ(tut.gameObject().activeSelf(), c.caption != nullptr);
    if (c.caption) EXPECT_EQ(tut.textTut->writer, c.caption);
  }

  const int other = BuildIndexOf(Tessel::TypeLevel::OFFICE);
  ASSERT_GE(other, 0);
  Play(other);
  EXPECT_EQ(tut.writerTut, Content::TutBuilder::DefaultCaptions());
}

// The finished look is its own character, drawn with the look's layers and colours.
TEST_F(LevelSceneTest, TheFinaleSwapsInTheFinishedLookAndTheUpgrade) {
  const auto levels = DataLevels();
  ASSERT_FALSE(levels.empty());
  // This is whichever of the four comes first in the scene table. It must be a level with an
  // upgrade, because objSecond is read below.
  Tessel::LevelManager& manager = Play(levels.front().buildIndex);
  Tessel::EndAction& finale = *manager.levelController->endAction;
  // Enter brings on the finished look and ChangeSecond the upgrade over it, so the checks follow
  // that order, with a short run after each call.
  finale.Enter();
  host->RunFor(0.1);
  EXPECT_FALSE(finale.objMain->activeSelf());
  EXPECT_TRUE(finale.objFirst->activeSelf());
  const auto* top = Tessel::GameManager::Instance()->UiController()->uiTop.Get();
  EXPECT_EQ(top->imgBG->sprite, finale.bgFirst) << "the level's room gives way to the photo background";
  finale.ChangeSecond();
  host->RunFor(0.1);
  EXPECT_TRUE(finale.objSecond->activeSelf());
  EXPECT_TRUE(finale.fxStar->activeSelf());
  EXPECT_EQ(top->imgBG->sprite, finale.bgSecond);
}

// A level that names a tool without a prefab, or whose prefab fails, is built all the same and
// reports each fault with its field.
TEST_F(LevelSceneTest, AToolWithoutAWorkingPrefabIsABuildErrorNamingItsField) {
  const Content::Testing::WithoutPrefab noScar("actionScar");
  const Content::Testing::WithoutPrefab realWax("actionWax");  // back for the tests after this one
  // Registered after the guard above, so that the guard deals with the real prefab and not with
  // this one. The text thrown here is looked for in the build error below, which shows that the
  // exception ends up as a reported error instead of leaving Build.
  Content::ToolPrefabs::Register(
      "actionWax", [](Content::PrefabContext&, const Content::ToolEntry&) -> Tessel::ActionBase& {
        throw std::runtime_error("the wax strip needs two points");
      });
  LevelData data = LevelData::Load("office");
  data.tools.push_back(Content::ToolEntry::FromJson("actionScar", nlohmann::json::object()));
  data.tools.push_back(Content::ToolEntry::FromJson("actionWax", nlohmann::json::object()));
  // Confirms that the guard took the prefab away; otherwise the missing-prefab error could not
  // come up.
  ASSERT_EQ(Content::ToolPrefabs::Find("actionScar"), nullptr);

  // Build is called here without a scene load around it, so the test opens the scope on the host's
  // world itself, before the call.
  Engine::World::BuildScope scope(host->world());
  const LevelScene::Built built = LevelScene::Build(data);
  // The errors don't follow the order of data.tools: actionScar was added first, yet the prefab
  // that throws is reported ahead of the one that is missing.
  ASSERT_EQ(built.errors.size(), 2u);
  EXPECT_NE(built.errors[0].find("'actionWax'"), std::string::npos) << built.errors[0];
  EXPECT_NE(built.errors[0].find("the wax strip needs two points"), std::string::npos) << built.errors[0];
  EXPECT_NE(built.errors[1].find("'actionScar'"), std::string::npos) << built.errors[1];
  EXPECT_NE(built.errors[1].find("no tool prefab"), std::string::npos) << built.errors[1];
  EXPECT_NE(built.controller->actionEyeDrop.Get(), nullptr) << "the other tools are built";
}

}  // namespace

namespace {

// The overload for data file names, chosen when the argument is text instead of a level type. It
// searches the table's whole list of data names, and gives -1 for a name that isn't there.
int BuildIndexOf(const std::string& data) {
  const auto names = Content::LevelTable::DataNames();
  const auto at = std::find(names.begin(), names.end(), data);
  return at == names.end() ? -1 : static_cast<int>(at - names.begin()) + Content::LevelTable::firstLevelIndex;
}

struct CloseUp {
  const char* data;
  const char* baseLayer;  // drawn instead of the head
  float zoomIn;           // the camera's size once the first step frames its working area
};
// Also the camera size during the conversation. A row with this value therefore expects no change
// of size from the first step, and expects isZoomOut to be true.
constexpr float kWholePart = 10;  // a first step that keeps the whole part in view (the scalp's hair steps)

// The close-ups are drawn as their part, and their first step frames it: EAR, ARMPIT and LIP_NOSE
// closer than the others, the scalp's hair steps with the whole head in view.
TEST_F(LevelSceneTest, TheCloseUpsShowTheirPartAndFrameItWhenAStepZoomsIn) {
  // A smaller size is a closer view: 3, 3.1 and 5 are the close ones, 6.75 the usual one.
  const CloseUp closeUps[] = {{"hand_down", "hand_back", 6.75f},
                              {"lip_nose", "lips_nose", 5},
                              {"head", "scalp", kWholePart},
                              {"hand_up", "hand_palm", 6.75f},
                              {"ear", "ear", 3},
                              {"eye_face", "eye_area", 6.75f},
                              {"armpit", "armpit", 3.1f}};
  for (const CloseUp& closeUp : closeUps) {
    SCOPED_TRACE(closeUp.data);
    const int buildIndex = BuildIndexOf(closeUp.data);
    // The step number is kept in the player data, outside the level, so it is cleared before Play.
    // Left at 1, it would keep the next level from opening with its conversation, and the checks
    // for size 10 and step 1 below would not hold.
    Tessel::PlayerDataManager::Instance()->SetNumNow(0);  // the last close-up was left at step 1
    ASSERT_GE(buildIndex, Content::LevelTable::firstLevelIndex) << "the level is in the scene table";
    Tessel::LevelManager& manager = Play(buildIndex);
    ASSERT_TRUE(manager.levelController);
    Tessel::LevelController& controller = *manager.levelController;
    Engine::GameObject* character = controller.endAction->objMain.Get();
    ASSERT_TRUE(character);
    EXPECT_TRUE(character->FindChild(closeUp.baseLayer));
    EXPECT_FALSE(character->FindChild("eyes")) << "no face on a close-up";
    EXPECT_FALSE(character->FindChild("body"));

    Engine::Camera* camera = Tessel::GameManager::Instance()->MainCamera()->Camera();
    ASSERT_TRUE(camera);
    EXPECT_FLOAT_EQ(camera->orthographicSize, 10) << "the conversation shows the whole part";
    controller.NextEnter();  // the conversation's last line
    // The camera must have arrived within this time, since its size is compared almost exactly
    // below.
    host->RunFor(1.2);
    EXPECT_EQ(controller.numNow, 1);
    // True for the head row alone, where 10 equals kWholePart; the ear row, with 3, expects false.
    EXPECT_EQ(controller.isZoomOut, closeUp.zoomIn == kWholePart);
    EXPECT_FLOAT_EQ(camera->orthographicSize, closeUp.zoomIn);
  }
}

}  // namespace
