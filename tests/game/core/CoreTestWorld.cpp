#include "tests/game/core/CoreTestWorld.h"

#include "game/core/GameFSM.h"

namespace Tessel::Testing {

namespace {

const char* StateName(int id) {
  static const char* const names[] = {"LOBBY", "IN_GAME", "END_GAME"};
  return id >= 0 && id < 3 ? names[id] : "?";
}

void BuildLevelScene(Engine::Scene&) {
  Engine::GameObject& root = Engine::GameObject::Create("Level");
  auto& conversation = root.AddComponent<LevelConversation>();
  root.AddComponent<Examples::LobbyManager>().levelConversation = &conversation;
}

}  // namespace

void StateProbe::Write(const char* event) const {
  GameManager* gm = GameManager::Instance();
  const bool overlay =
      gm && gm->uiController && gm->uiController->loading && gm->uiController->loading->activeSelf();
  lines->push_back(std::string(event) + " " + StateName(GetOwner().GetId()) +
                   " loading:" + (overlay ? "on" : "off") + " inGame:" + (gm && gm->isInGame ? "1" : "0") +
                   " level:" + (gm ? std::to_string(gm->CurrentLevel()) : "?"));
}

void CoreTestWorld::Boot() {
  prefs = Engine::PreferenceStore::Open(folder.Path() / "prefs.db");
  world = std::make_unique<Engine::World>();
  world->preferences = prefs.get();
  world->SetSceneTable(
      {{"Startup", {}}, {"Main", {}}, {"Level1", BuildLevelScene}, {"Level2", BuildLevelScene}});
  Engine::Log::SetEnabled(true);
  world->LoadSceneAsync(1);
  world->Step(kFrame);
  {
    Engine::World::BuildScope scope(*world);
    data = &Engine::GameObject::Create("PlayerDataManager").AddComponent<PlayerDataManager>();
    auto& ui = Engine::GameObject::Create("UiController").AddComponent<UI::UiController>();
    loading = &Engine::GameObject::Create("Loading");
    loading->SetActive(false);
    ui.loading = loading;
    lobby = &Engine::GameObject::Create("UiMainLobby", nullptr, true).AddComponent<UI::UiMainLobby>();
    lobby->ActionOpen = [this] { stateLines.push_back("lobby open"); };
    lobby->ActionClose = [this] { stateLines.push_back("lobby close"); };
    ui.uiMainLobby = lobby;
    gameManager = &Engine::GameObject::Create("GameManager").AddComponent<GameManager>();
    gameManager->levelConstraint = std::make_shared<LevelConstraint>();
    gameManager->levelConstraint->startIndexes = {2};
    gameManager->uiController = &ui;
  }
  world->Step(kFrame);  // the main scene starts: the lobby shows
  logEnabledAfterCreation = Engine::Log::IsEnabled();
  // The game manager switched the log off; these tests read its warnings.
  Engine::Log::SetEnabled(true);
  AttachProbes();
}

void CoreTestWorld::AttachProbes() {
  probes.clear();
  stateLines.clear();
  FSM::GameFSM& machine = gameManager->GameStateController();
  for (Common::FSM::FSMState* state :
       {&machine.LobbyGameState(), &machine.InGameState(), &machine.EndGameState()}) {
    probes.push_back(std::make_unique<StateProbe>(*state, stateLines));
    state->AddAction(*probes.back());
  }
}

void CoreTestWorld::Relaunch() {
  world.reset();
  prefs.reset();
  Boot();
}

void CoreTestWorld::StepFor(float seconds) {
  for (float t = 0; t < seconds; t += kFrame) world->Step(kFrame);
}

void CoreTestWorld::PlayLevel(int numLevel) {
  gameManager->LoadChooseLevel(numLevel);
  world->Step(kFrame);  // the scene loads
  world->Step(kFrame);  // its manager starts and registers
}

std::vector<int> CoreTestWorld::LoadedScenes() const {
  std::vector<int> out;
  for (Engine::Scene* scene : world->LoadedScenes()) out.push_back(scene->buildIndex);
  return out;
}

}  // namespace Tessel::Testing
