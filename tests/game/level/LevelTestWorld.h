#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "game/core/GameManager.h"
#include "game/core/LevelManager.h"
#include "game/data/PlayerDataManager.h"
#include "game/level/ActionBase.h"
#include "game/level/EndAction.h"
#include "game/level/LevelController.h"
#include "tests/game/data/DataTestWorld.h"

namespace Tessel::Testing {

constexpr float kLevelFrame = 1 / 60.f;

// A stand-in tool: writes "enter NAME", "choice NAME", "final NAME" and "restore NAME" into the
// level's log and counts its per-frame calls.
class FakeTool : public ActionBase {
 public:
  std::vector<std::string>* log = nullptr;
  int updates = 0;
  int checks = 0;

  void Enter() override { Write("enter"); }
  void EnterUIChoose() override { Write("choice"); }
  void EnterFinal() override { Write("final"); }
  void EndAction() override { Write("restore"); }
  void UpdateInGame() override { ++updates; }
  void Check() override { ++checks; }

 private:
  void Write(const char* what) const;
};

// The level controller with its screens and the ad facade replaced by entries in the log:
// "conversation", "tut N", "tut close", "inter PLACEMENT".
class RecordingController : public LevelController {
 public:
  std::vector<std::string>* log = nullptr;

 protected:
  void ShowConversation() override { log->push_back("conversation"); }
  void ShowTutorial(int index) override { log->push_back("tut " + std::to_string(index)); }
  void CloseTutorial() override { log->push_back("tut close"); }
  void RequestInterstitial(const std::string& placement) override { log->push_back("inter " + placement); }
};

// The finale writing its screens into the log, each with "NumNow" at that moment: "upgrade",
// "camera on", "camera off", "praise N". With passThrough the real screens open as well.
class RecordingEndAction : public EndAction {
 public:
  std::vector<std::string>* log = nullptr;
  bool passThrough = false;

 protected:
  void ShowUpgrade() override {
    Write("upgrade");
    if (passThrough) EndAction::ShowUpgrade();
  }
  void ShowCameraScreen(bool isShown) override {
    Write(isShown ? "camera on" : "camera off");
    if (passThrough) EndAction::ShowCameraScreen(isShown);
  }
  void ShowPraise(int index) override { Write("praise " + std::to_string(index)); }

 private:
  void Write(const std::string& what) const;
};

// A fresh world per test: the main scene's player data store, screen registry, camera and game
// manager, and one level scene (build index 2) whose controller has a stand-in tool in every
// tool field (four of each list) and a recording finale.
class LevelTestWorld : public ::testing::Test {
 protected:
  LevelTestWorld() { Boot(); }

  // Loads the level scene as the lobby's play button does; the controller is entered.
  void PlayLevel(TypeLevel typeLevel);
  void StepFor(float seconds);
  void SetDisplayLevel(int displayLevel);
  // The tool of a step as the log names it: "actionCutHair[0]", "actionWashHairs".
  FakeTool* Tool(const std::string& name) const;
  // Finishes the current step the way tools do.
  void FinishStep() { controller->NextEnter(); }
  std::vector<std::string> TakeLog() { return std::move(log); }

  LogCapture logs;
  TemporaryFolder folder;
  std::unique_ptr<Engine::PreferenceStore> prefs;
  std::unique_ptr<Engine::World> world;
  GameManager* gameManager = nullptr;
  PlayerDataManager* data = nullptr;
  Engine::Camera* camera = nullptr;
  RecordingController* controller = nullptr;
  RecordingEndAction* finale = nullptr;
  Engine::GameObject* objMain = nullptr;
  Engine::GameObject* objFirst = nullptr;
  Engine::GameObject* objSecond = nullptr;
  Engine::GameObject* fxStar = nullptr;
  // The level's switches: scene switches 0 (A to B) and 1 (B to A), the picture switch.
  Engine::GameObject* viewA = nullptr;
  Engine::GameObject* viewB = nullptr;
  Engine::SpriteRenderer* picture = nullptr;
  const Engine::SpritePtr pictureAfter = std::make_shared<Engine::Sprite>();
  Engine::GameObject* turnedOff = nullptr;
  std::vector<std::string> log;
  bool finaleScreens = false;  // levels built from now on open the real finale screens

 private:
  void Boot();
  void BuildLevel(Engine::Scene& scene);
  void BuildSwitches(Engine::GameObject& root);
  TypeLevel nextType = TypeLevel::SANTA;
};

}  // namespace Tessel::Testing
