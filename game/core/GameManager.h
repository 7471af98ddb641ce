#pragma once

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/UiEvent.h"
#include "game/core/CameraController.h"
#include "game/core/GameFSM.h"
#include "game/core/UiController.h"
#include "game/data/ILevelInfo.h"
#include "game/data/LevelConstraint.h"
#include "game/data/PlayerDataManager.h"
#include "game/data/Profile.h"
#include "game/data/TesselDataLevel.h"
#include "game/data/Types.h"

namespace Tessel {

class LevelManager;

// The centre of the main scene: drives the game machine, loads and unloads level scenes, ends
// levels, pauses the game and counts down the time between interstitials. Its creation needs the
// player data store's instance, so the store must be created first.
class GameManager : public Engine::Component {
 public:
  static GameManager* Instance() { return instance.Get(); }

  // Set in the scene.
  std::shared_ptr<Tessel::LevelConstraint> levelConstraint;
  Engine::Ref<UI::UiController> uiController;
  Engine::Ref<CameraController> mainCamera;
  std::vector<TypeLevel> numLevelType;  // one per level, in level order

  Engine::UiEvent<> GamePaused;
  Engine::UiEvent<> GameResumed;

  bool isVibration = false;   // mirror of the vibration setting
  bool isStopUpdate = false;  // paused
  bool isInGame = false;      // a level is being played
  int numLevelNow = 1;        // build index of the level scene last requested
  float timeOpenAds = 0;      // seconds until an interstitial may be shown

  CameraController* MainCamera() const { return mainCamera.Get(); }
  Tessel::LevelManager* LevelManager() const { return currentLevelManager.Get(); }
  void SetLevelManager(Tessel::LevelManager* levelManager);
  ILevelInfo& DataLevel() const { return *dataLevel; }
  int CurrentLevel() const { return dataLevel->GetCurrentLevel(); }
  bool IsLevelLoading() const { return isLevelLoading; }
  FSM::GameFSM& GameStateController() const { return *gameStateController; }
  Tessel::Profile& Profile() const { return *profile; }
  Tessel::PlayerDataManager* PlayerDataManager() const { return Tessel::PlayerDataManager::Instance(); }
  UI::UiController* UiController() const { return uiController.Get(); }

  // Loads the level scene with build index numLevel + 1 and remembers it as NumLevel.
  void LoadChooseLevel(int numLevel);
  // Loads the level the level data points at; an index outside the level scenes is an error.
  void LoadLevel();
  // A level scene's manager, once its scene has started: the level begins within this call.
  void RegisterLevelManager(Tessel::LevelManager& levelManager);
  void EndLevel(LevelResult result);
  // EndLevel after delayTime seconds of game time.
  void DelayedEndgame(LevelResult result, float delayTime);
  // Leaves the level for the lobby; the level resumes at its saved step when loaded again.
  void ExitLevelNow();
  void StartLevel();
  void IncreaseLevel();
  void Pause();
  void Resume();
  void ResetTimeOpenAds();
  bool CheckTimeOpenAds() const { return timeOpenAds <= 0; }

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
  void LateUpdate() override;
  void FixedUpdate() override;

 private:
  void UnloadLoadedLevel();
  void LoadLevelScene(int buildIndex);
  // A level scene of the build: after the main scene and inside the scene table.
  static bool IsLevelScene(int buildIndex);

  inline static Engine::Ref<GameManager> instance;

  Engine::Ref<Tessel::LevelManager> currentLevelManager;
  std::shared_ptr<TesselDataLevel> dataLevel;
  std::unique_ptr<FSM::GameFSM> gameStateController;
  std::unique_ptr<Tessel::Profile> profile;
  bool isLevelLoading = false;
};

}  // namespace Tessel
