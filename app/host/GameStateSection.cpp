#include "app/host/GameStateSection.h"

#include "app/host/StateReport.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "game/audio/SoundManager.h"
#include "game/core/GameFSM.h"
#include "game/core/GameManager.h"
#include "game/core/LevelManager.h"
#include "game/core/TypeName.h"
#include "game/data/PlayerDataManager.h"
#include "game/level/ActionBase.h"
#include "game/level/LevelController.h"
#include "game/services/MoreGamePanel.h"
#include "game/ui/UICanvas.h"
#include "sdk/core/CallLog.h"

namespace Host {

namespace {

using namespace Tessel;

nlohmann::json Screens(Engine::World& world) {
  nlohmann::json out = nlohmann::json::array();
  for (auto* screen : world.FindObjectsOfType<UI::UICanvas>())
    if (screen->IsShow()) out.push_back(TypeName::ShortName(typeid(*screen)));
  return out;
}

nlohmann::json Level(const GameManager& game) {
  if (!LevelManager::Instance()) return nullptr;
  nlohmann::json level{{"build_index", game.numLevelNow}, {"type", nullptr}, {"step", 0}};
  const int index = game.numLevelNow - 2;  // level scenes start at build index 2
  if (index >= 0 && index < static_cast<int>(game.numLevelType.size()))
    level["type"] = ToString(game.numLevelType[index]);
  if (auto* store = PlayerDataManager::Instance()) level["step"] = store->GetNumNow();
  return level;
}

// A world point in script pixels: origin top left, y down.
nlohmann::json ScriptPoint(const Engine::Camera& camera, Engine::Vector3 world) {
  const Engine::Vector3 screen = camera.WorldToScreenPoint(world);
  return {screen.x, Engine::Screen::height - screen.y};
}

// Where the current step's tool is drawn (the union of its visible sprites) and its working
// point; null between steps.
nlohmann::json Tool() {
  LevelManager* levelManager = LevelManager::Instance();
  LevelController* controller = levelManager ? levelManager->levelController.Get() : nullptr;
  ActionBase* tool = controller ? controller->CurrentTool() : nullptr;
  const Engine::Camera* camera = ActionBase::MainCamera();
  if (!tool || !camera || !tool->gameObject().activeInHierarchy()) return nullptr;
  const Engine::Transform* held = tool->ObjectUpdate.Get();
  if (!held) return nullptr;
  std::vector<Engine::SpriteRenderer*> sprites;
  held->gameObject().GetComponentsInChildren(sprites);
  float left = 0, top = 0, right = 0, bottom = 0;
  bool any = false;
  for (const Engine::SpriteRenderer* sprite : sprites) {
    if (!sprite->IsActiveAndEnabled() || !sprite->sprite) continue;
    for (const Engine::Vector3& corner : sprite->WorldCorners()) {
      const nlohmann::json p = ScriptPoint(*camera, corner);
      const float x = p[0], y = p[1];
      left = any ? std::min(left, x) : x, right = any ? std::max(right, x) : x;
      top = any ? std::min(top, y) : y, bottom = any ? std::max(bottom, y) : y;
      any = true;
    }
  }
  const Engine::Transform* tip = tool->tranformCheck ? tool->tranformCheck.Get() : held;
  nlohmann::json rect = nullptr;
  if (any) rect = {left, top, right - left, bottom - top};
  return {
      {"name", tool->gameObject().name}, {"rect", rect}, {"point", ScriptPoint(*camera, tip->position())}};
}

// The clip a channel plays, or null when it is silent.
nlohmann::json Playing(const Engine::Ref<Engine::AudioSource>& channel) {
  const Engine::AudioSource* source = channel.Get();
  if (!source || !source->clip || !source->isPlaying()) return nullptr;
  return source->clip->Name();
}

// Found, not asked for: the report must not create the manager.
nlohmann::json Audio(Engine::World& world) {
  const std::vector<SoundManager*> managers = world.FindObjectsOfType<SoundManager>();
  const SoundManager* sound = managers.empty() ? nullptr : managers.front();
  if (!sound) return {{"music", nullptr}, {"music_volume", 0}, {"tool_loop", nullptr}};
  const Engine::AudioSource* music = sound->bgMusic.Get();
  const float volume = music && !music->mute && music->isPlaying() ? music->volume : 0.0f;
  return {{"music", Playing(sound->bgMusic)},
          {"music_volume", volume},
          {"tool_loop", Playing(sound->fxSoundFootStep)}};
}

const char* SourceName(AppInfoItem::Source source) {
  switch (source) {
    case AppInfoItem::Source::Server:
      return "server";
    case AppInfoItem::Source::Cache:
      return "cache";
    case AppInfoItem::Source::Default:
      return "default";
  }
  return "server";
}

// The promotion tiles on show in every panel on screen, in panel and tile order.
nlohmann::json Promotion(Engine::World& world) {
  nlohmann::json out = nlohmann::json::array();
  for (const MoreGamePanel* panel : world.FindObjectsOfType<MoreGamePanel>()) {
    if (!panel->gameObject().activeInHierarchy()) continue;
    for (const auto& tile : panel->listGames) {
      if (!tile || !tile->gameObject().activeInHierarchy() || !tile->config ||
          tile->nowState != AppInfoItem::State::Playing)
        continue;
      out.push_back({{"name", tile->config->Name},
                     {"creative", ToString(tile->config->Type)},
                     {"source", SourceName(tile->source)}});
    }
  }
  return out;
}

void Fill(Engine::World& world, nlohmann::json& j) {
  j["promotion"] = Promotion(world);
  j["tool"] = Tool();
  j["audio"] = Audio(world);
  j["screens"] = Screens(world);
  if (auto* store = PlayerDataManager::Instance()) j["coins"] = store->GetGold();
  GameManager* game = GameManager::Instance();
  if (!game) return;
  const int state = game->GameStateController().GetCurrentState();
  if (state >= 0) j["game_state"] = ToString(static_cast<GameState>(state));
  j["level"] = Level(*game);
}

// What the game asked of the outside services since the last state line.
void FillCalls(Engine::World&, nlohmann::json& j) {
  auto take = [](std::initializer_list<const char*> services) {
    nlohmann::json out = nlohmann::json::array();
    for (const char* service : services)
      for (auto& entry : Sdk::CallLog::Current().TakeNew(service)) out.push_back(std::move(entry));
    return out;
  };
  j["ads"] = take({"ads", "app_open"});
  j["analytics"] = take({"analytics", "attribution"});
}

}  // namespace

void GameStateSection::Install() {
  StateReport::SetGameSection(Fill);
  StateReport::SetCallsSection(FillCalls);
}

}  // namespace Host
