#include "game/core/GameManager.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/routine/Routine.h"
#include "engine/time/Time.h"
#include "game/audio/SoundManager.h"
#include "game/audio/Vibration.h"
#include "game/core/LevelManager.h"
#include "game/level/LevelController.h"
#include "game/services/Analytics.h"
#include "game/services/VeltoRemoteConfig.h"

namespace Tessel {

using Engine::Log;

namespace {
constexpr int kMainSceneIndex = 1;
constexpr int kTweenCapacity = 200;
// The call-site default of the remote value "config_time_show_inter".
constexpr float kDefaultTimeShowInter = 15;
constexpr float kMaxTimeShowInter = 3600;  // seconds; a longer cooldown is a typo, not a tuning
}  // namespace

void GameManager::SetLevelManager(Tessel::LevelManager* levelManager) { currentLevelManager = levelManager; }

void GameManager::Awake() {
  instance = this;
  gameStateController = std::make_unique<FSM::GameFSM>(*this);
  profile = std::make_unique<Tessel::Profile>();
  // The engine's tweens have no separate sequence pool, so only the tween room is reserved.
  Engine::World::Current().tweens.SetCapacity(kTweenCapacity);
  Log::SetEnabled(false);
  if (Tessel::PlayerDataManager* store = PlayerDataManager()) {
    dataLevel = store->GetDataLevel(levelConstraint);
  } else {
    Log::Always(
        Engine::LogLevel::Error,
        "GameManager was created before the PlayerDataManager: level progress starts fresh and is not saved");
    dataLevel = std::make_shared<TesselDataLevel>();
  }
  dataLevel->SetLevelConstraint(levelConstraint);
}

void GameManager::Start() {
  Vibration::Init();
  if (UI::UiController* ui = UiController()) ui->Init();
}

void GameManager::Update() {
  timeOpenAds -= Engine::Time::deltaTime();
  if (!isLevelLoading) gameStateController->Update();
}

void GameManager::LateUpdate() {
  if (!isLevelLoading) gameStateController->LateUpdate();
}

void GameManager::FixedUpdate() {
  if (!isLevelLoading) gameStateController->FixedUpdate();
}

bool GameManager::IsLevelScene(int buildIndex) {
  return buildIndex > kMainSceneIndex && buildIndex < Engine::World::Current().SceneCountInBuildSettings();
}

void GameManager::LoadChooseLevel(int numLevel) {
  // A stored NumLevel from an older build (or a damaged one) would wait on a scene that never
  // loads; the current level of the progression is played instead, and stored in its place.
  int buildIndex = numLevel + 1;
  if (!IsLevelScene(buildIndex)) {
    const int current = dataLevel->GetBuildIndex();
    Log::Always(Engine::LogLevel::Warning, "GameManager.LoadChooseLevel: build index " +
                                               std::to_string(buildIndex) +
                                               " is no level scene; the current level (build index " +
                                               std::to_string(current) + ") is loaded instead");
    buildIndex = current;
  }
  if (!IsLevelScene(buildIndex)) {
    Log::Always(Engine::LogLevel::Error,
                "No valid scene is found! \nFailed build index: " + std::to_string(buildIndex));
    return;
  }
  LoadLevelScene(buildIndex);
  if (Tessel::PlayerDataManager* store = PlayerDataManager()) store->SetNumLevel(numLevelNow);
}

void GameManager::LoadLevel() {
  const int index = dataLevel->GetBuildIndex();
  if (IsLevelScene(index)) {
    LoadLevelScene(index);
    return;
  }
  Log::Error("No valid scene is found! \nFailed build index: " + std::to_string(index));
  gameStateController->ChangeState(GameState::LOBBY);
}

void GameManager::LoadLevelScene(int buildIndex) {
  isLevelLoading = true;
  UnloadLoadedLevel();
  numLevelNow = buildIndex;
  Engine::World::Current().LoadSceneAsync(numLevelNow, Engine::LoadSceneMode::Additive);
  if (UI::UiController* ui = UiController()) ui->OpenLoading(true);
}

void GameManager::UnloadLoadedLevel() {
  Engine::World& world = Engine::World::Current();
  const auto scenes = world.LoadedScenes();
  if (scenes.size() > 1 && CurrentLevel() != 0) world.UnloadSceneAsync(scenes[1]->buildIndex);
}

void GameManager::RegisterLevelManager(Tessel::LevelManager& levelManager) {
  currentLevelManager = &levelManager;
  gameStateController->ChangeState(GameState::LOBBY);
  if (UI::UiController* ui = UiController()) {
    ui->OpenLoading(false);
    if (const LevelController* level = levelManager.levelController.Get())
      ui->PrepareForLevel(level->typeLevel);
  }
  isLevelLoading = false;
}

void GameManager::EndLevel(LevelResult result) {
  // The win screen's photo record and the progression below are one win: a killed game keeps
  // both or neither, so a replay can still advance it.
  const auto batch = Tessel::PlayerDataManager::SaveTogether();
  gameStateController->ChangeState(GameState::END_GAME);
  if (result != LevelResult::Win) return;
  if (numLevelNow == CurrentLevel() + 1) {
    IncreaseLevel();
    Log::Info("IncreaseLevel");
  }
  if (Tessel::PlayerDataManager* store = PlayerDataManager()) {
    store->SetNumLevel(CurrentLevel() + 1);
    store->SetNumNow(0);
  }
}

void GameManager::DelayedEndgame(LevelResult result, float delayTime) {
  StartRoutine(Engine::Routine::Delay(delayTime, [this, result] { EndLevel(result); }));
}

void GameManager::ExitLevelNow() {
  isInGame = false;
  UI::UiController* ui = UiController();
  if (ui) ui->ResetUIInGame();
  UnloadLoadedLevel();
  if (ui) ui->Init();
  if (SoundManager* sound = SoundManager::Instance()) {
    sound->StopFootStep();
    sound->PlayFxSound(GameSound::Lobby);
  }
}

void GameManager::StartLevel() {
  Analytics::LogTapToPlay();
  gameStateController->ChangeState(GameState::IN_GAME);
}

void GameManager::IncreaseLevel() { dataLevel->IncreaseLevel(); }

void GameManager::Pause() {
  Engine::Time::SetTimeScale(0);
  GamePaused.Invoke();
  isStopUpdate = true;
}

void GameManager::Resume() {
  Engine::Time::SetTimeScale(1);
  GameResumed.Invoke();
  isStopUpdate = false;
}

void GameManager::ResetTimeOpenAds() {
  timeOpenAds = VeltoRemoteConfig::GetFloatConfig("config_time_show_inter", kDefaultTimeShowInter, 0,
                                                  kMaxTimeShowInter);
}

}  // namespace Tessel
