#include "tests/game/level/LevelTestWorld.h"

#include <utility>

#include "engine/core/Log.h"
#include "game/core/CameraController.h"
#include "game/core/LevelConversation.h"
#include "game/core/LobbyManager.h"
#include "game/core/UiController.h"
#include "game/data/TesselDataLevel.h"
#include "game/level/ToolTable.h"
#include "game/tools/switches/ActionChangeScene.h"
#include "game/tools/switches/ActionChangeSprite.h"
#include "game/ui/UiMainLobby.h"

namespace Tessel::Testing {

namespace {

constexpr int kListLength = 5;

Engine::GameObject& Child(Engine::GameObject& parent, const std::string& name) {
  return Engine::GameObject::Create(name, &parent);
}

}  // namespace

void FakeTool::Write(const char* what) const { log->push_back(std::string(what) + " " + gameObject().name); }

void RecordingEndAction::Write(const std::string& what) const {
  const PlayerDataManager* data = PlayerDataManager::Instance();
  log->push_back(what + " @" + std::to_string(data ? data->GetNumNow() : -1));
}

void LevelTestWorld::Boot() {
  prefs = Engine::PreferenceStore::Open(folder.Path() / "prefs.db");
  world = std::make_unique<Engine::World>();
  world->preferences = prefs.get();
  world->SetSceneTable(
      {{"Startup", {}}, {"Main", {}}, {"Level", [this](Engine::Scene& scene) { BuildLevel(scene); }}});
  world->LoadSceneAsync(1);
  world->Step(kLevelFrame);
  {
    Engine::World::BuildScope scope(*world);
    data = &Engine::GameObject::Create("PlayerDataManager").AddComponent<PlayerDataManager>();
    auto& ui = Engine::GameObject::Create("UiController").AddComponent<UI::UiController>();
    Engine::GameObject& loading = Engine::GameObject::Create("Loading");
    loading.SetActive(false);
    ui.loading = &loading;
    ui.uiMainLobby =
        &Engine::GameObject::Create("UiMainLobby", nullptr, true).AddComponent<UI::UiMainLobby>();
    Engine::GameObject& cameraObject = Engine::GameObject::Create("MainCamera");
    cameraObject.tag = "MainCamera";
    camera = &cameraObject.AddComponent<Engine::Camera>();
    auto& cameraController = cameraObject.AddComponent<CameraController>();
    cameraController.camera = camera;
    gameManager = &Engine::GameObject::Create("GameManager").AddComponent<GameManager>();
    gameManager->levelConstraint = std::make_shared<LevelConstraint>();
    gameManager->levelConstraint->startIndexes = {2};
    gameManager->uiController = &ui;
    gameManager->mainCamera = &cameraController;
  }
  world->Step(kLevelFrame);
  Engine::Log::SetEnabled(true);
}

void LevelTestWorld::BuildLevel(Engine::Scene&) {
  Engine::GameObject& root = Engine::GameObject::Create("Level");
  auto& conversation = root.AddComponent<LevelConversation>();
  auto& manager = root.AddComponent<Examples::LobbyManager>();
  manager.levelConversation = &conversation;
  controller = &root.AddComponent<RecordingController>();
  controller->log = &log;
  controller->typeLevel = nextType;
  manager.levelController = controller;

  auto makeTool = [this, &root](const std::string& name) {
    FakeTool& tool = Child(root, name).AddComponent<FakeTool>();
    tool.log = &log;
    return &tool;
  };
  for (const ToolTable::Field& field : ToolTable::All())
    for (int i = 0; i < (field.IsList() ? kListLength : 1); ++i)
      field.Put(*controller, makeTool(field.NameAt(i)));

  Engine::GameObject& finaleObject = Child(root, "EndAction");
  finale = &finaleObject.AddComponent<RecordingEndAction>();
  finale->log = &log;
  finale->passThrough = finaleScreens;
  objMain = &Child(root, "objMain");
  objFirst = &Child(root, "objFirst");
  objFirst->SetActive(false);
  objSecond = &Child(root, "objSecond");
  objSecond->SetActive(false);
  fxStar = &Child(root, "fxStar");
  fxStar->SetActive(false);
  finale->objMain = objMain;
  finale->objFirst = objFirst;
  finale->objSecond = objSecond;
  finale->fxStar = fxStar;
  controller->endAction = finale;
  BuildSwitches(root);
}

// Switch 0 shows view B in place of view A, switch 1 brings A back; the picture switch swaps the
// picture and takes "TurnedOff" away.
void LevelTestWorld::BuildSwitches(Engine::GameObject& root) {
  viewA = &Child(root, "ViewA");
  viewB = &Child(root, "ViewB");
  viewB->SetActive(false);
  for (auto [before, after] : {std::pair{viewA, viewB}, std::pair{viewB, viewA}}) {
    auto& change = Child(root, "actionChangeScene").AddComponent<ActionChangeScene>();
    change.sceneBefore = before;
    change.sceneAfter = after;
    controller->actionChangeScene.emplace_back(&change);
  }
  picture = &Child(root, "Picture").AddComponent<Engine::SpriteRenderer>();
  picture->sprite = std::make_shared<Engine::Sprite>();
  turnedOff = &Child(root, "TurnedOff");
  auto& change = Child(root, "actionChangeSprite").AddComponent<ActionChangeSprite>();
  change.spriteChange = picture;
  change.imgChange = pictureAfter;
  change.objTurnOff = turnedOff;
  controller->actionChangeSprite = &change;
}

void LevelTestWorld::PlayLevel(TypeLevel typeLevel) {
  nextType = typeLevel;
  gameManager->LoadChooseLevel(1);
  world->Step(kLevelFrame);  // the scene loads
  world->Step(kLevelFrame);  // its manager starts and registers: the controller is entered
}

void LevelTestWorld::StepFor(float seconds) {
  for (float t = 0; t < seconds; t += kLevelFrame) world->Step(kLevelFrame);
}

void LevelTestWorld::SetDisplayLevel(int displayLevel) {
  dynamic_cast<TesselDataLevel&>(gameManager->DataLevel()).displayLevel = displayLevel;
}

FakeTool* LevelTestWorld::Tool(const std::string& name) const {
  Engine::GameObject* found = controller->gameObject().FindChild(name);
  return found ? found->GetComponent<FakeTool>() : nullptr;
}

}  // namespace Tessel::Testing
