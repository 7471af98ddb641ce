#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/prefs/PreferenceStore.h"
#include "game/core/FSMAction.h"
#include "game/core/FSMState.h"
#include "game/core/GameManager.h"
#include "game/core/LevelConversation.h"
#include "game/core/LevelManager.h"
#include "game/core/LobbyManager.h"
#include "game/core/UiController.h"
#include "game/data/PlayerDataManager.h"
#include "game/ui/UiMainLobby.h"
#include "tests/game/data/DataTestWorld.h"

namespace Tessel::Testing {

constexpr float kFrame = 1 / 60.f;

// Appended to a state of the game machine: writes one line per enter and exit with what the
// game looked like at that moment.
class StateProbe : public Common::FSM::FSMAction {
 public:
  StateProbe(Common::FSM::FSMState& owner, std::vector<std::string>& lines)
      : FSMAction(owner), lines(&lines) {}
  void OnEnter() override { Write("enter"); }
  void OnExit() override { Write("exit"); }
  void OnLateUpdate() override { ++lateUpdates; }
  int lateUpdates = 0;

 private:
  void Write(const char* event) const;
  std::vector<std::string>* lines;
};

// A fresh world per test with a preference store on a temporary file, the build's scenes
// 0 (start-up, empty), 1 (main, empty), and 2 and 3 (one level each, a LobbyManager with its
// conversation), and the main scene's objects made as the scene would make them: the player
// data store, the screen registry with the lobby and the loading overlay, and the game manager.
class CoreTestWorld : public ::testing::Test {
 protected:
  CoreTestWorld() { Boot(); }

  // Starts the game again on the same preference file, as a new process would.
  void Relaunch();

  // Runs frames until `seconds` of real time have passed.
  void StepFor(float seconds);
  // Asks for the level scene as the lobby's play button does, and runs the frames in which it
  // loads and registers.
  void PlayLevel(int numLevel);
  std::vector<int> LoadedScenes() const;
  bool LoadingShown() const { return loading && loading->activeSelf(); }

  LogCapture logs;
  TemporaryFolder folder;
  std::unique_ptr<Engine::PreferenceStore> prefs;
  std::vector<std::string> stateLines;
  std::vector<std::unique_ptr<StateProbe>> probes;  // one per game state, LOBBY first
  std::unique_ptr<Engine::World> world;
  GameManager* gameManager = nullptr;
  PlayerDataManager* data = nullptr;
  Engine::GameObject* loading = nullptr;
  UI::UiMainLobby* lobby = nullptr;  // writes "lobby open" and "lobby close" into stateLines
  bool logEnabledAfterCreation = true;

 private:
  void Boot();
  void AttachProbes();
};

}  // namespace Tessel::Testing
