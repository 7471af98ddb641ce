#include "content/levels/LevelScene.h"

#include <exception>

#include "content/Assets.h"
#include "content/levels/LevelBackdrop.h"
#include "content/levels/StepReach.h"
#include "content/levels/prefabs/ToolPrefabs.h"
#include "content/levels/prefabs/switches/SwitchPrefabs.h"
#include "content/levels/rig/EyeBlink.h"
#include "content/ui/TutBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SortingLayers.h"
#include "game/core/GameManager.h"
#include "game/core/LevelConversation.h"
#include "game/core/LobbyManager.h"
#include "game/core/UiController.h"
#include "game/level/EndAction.h"
#include "game/level/LevelController.h"
#include "game/tools/eyes/EyeAnim.h"
#include "game/tools/switches/ActionChangeScene.h"
#include "game/tools/switches/ActionChangeSprite.h"
#include "game/ui/UITut.h"

namespace Content {

using namespace Engine;

namespace {

constexpr int kToolLayerOrder = 10;
constexpr int kSparkleOrder = 1000;  // over every character layer
const Vector2 kSparkleCentre{500, 520};

void AddSortingLayers() {
  SortingLayers& layers = SortingLayers::Current();
  if (!layers.Contains(LevelScene::kCharacterLayer)) layers.Add(LevelScene::kCharacterLayer, 0);
  if (!layers.Contains(LevelScene::kToolLayer)) layers.Add(LevelScene::kToolLayer, kToolLayerOrder);
}

// The closed lids over the eyes, open or living, and under the lashes; shown for a blink.
void AddBlink(const CharacterRig& rig) {
  Engine::SpriteRenderer& lids = rig.AddLayer("eyes_closed");
  lids.sortingOrder = CharacterRig::OrderOf("eye_tears") - 1;
  lids.gameObject().AddComponent<EyeBlink>().lids = &lids;
}

CharacterRig MakeCharacter(const std::string& name, const LevelData& data, const LevelLook& look) {
  CharacterRig rig = CharacterRig::Create(name, {data.position.x, data.position.y, 0}, look.look);
  for (const std::string& layer : look.Layers()) rig.AddLayer(layer);
  AddBlink(rig);
  return rig;
}

void BuildBackdrop(const LevelData& data) {
  auto& backdrop = GameObject::Create("LevelBackdrop").AddComponent<LevelBackdrop>();
  backdrop.picture = Assets::Sprite(data.backdrop, LevelScene::kBackdropPixelsPerUnit);
}

Tessel::LevelConversation& BuildConversation(const LevelData& data) {
  auto& conversation = GameObject::Create("LevelConversation").AddComponent<Tessel::LevelConversation>();
  conversation.nameActor = data.conversation.nameActor;
  conversation.writerLevel.assign(data.conversation.writerLevel.begin(), data.conversation.writerLevel.end());
  conversation.typeSex = data.conversation.typeSex;
  conversation.isHaveWorm = data.conversation.isHaveWorm;
  return conversation;
}

// Every tool of the data through the prefab of its field, field by field in build order, so a
// later prefab finds the tools it works with already in the controller. A list entry that fails
// keeps its place (empty), so the later entries keep their indexes.
void BuildTools(const LevelData& data, PrefabContext& context, std::vector<std::string>& errors) {
  for (const Tessel::ToolTable::Field& field : Tessel::ToolTable::All()) {
    for (const ToolEntry* toolEntry : data.ToolsOf(field.name)) {
      const ToolPrefabs::Prefab* prefab = ToolPrefabs::Find(field.name);
      try {
        if (!prefab) throw std::runtime_error("no tool prefab is registered for this field");
        field.Put(context.controller, &(*prefab)(context, *toolEntry));
        continue;
      } catch (const std::exception& e) {
        errors.push_back("level '" + data.name + "', tool field '" + field.name + "': " + e.what());
      }
      if (field.IsList()) field.Put(context.controller, nullptr);
    }
  }
}

// The switches after the tools, since their views take over what the tools put on the character.
// A scene switch that fails keeps its place, so the later ones keep their indexes.
void BuildSwitches(const LevelData& data, PrefabContext& context, std::vector<std::string>& errors) {
  Tessel::LevelController& controller = context.controller;
  for (const ToolEntry& entry : data.switches) {
    const bool isScene = entry.field == Tessel::LevelController::kSceneSwitchField;
    try {
      if (isScene)
        controller.actionChangeScene.emplace_back(&SwitchPrefabs::BuildScene(context, entry));
      else
        controller.actionChangeSprite = &SwitchPrefabs::BuildSprite(context, entry);
      continue;
    } catch (const std::exception& e) {
      errors.push_back("level '" + data.name + "', switch field '" + entry.field + "': " + e.what());
    }
    if (isScene) controller.actionChangeScene.emplace_back(nullptr);
  }
}

// The sparkle of the upgraded look: stars drifting up around the face, shown by the finale.
GameObject& BuildSparkle(const CharacterRig& rig) {
  GameObject& fx = GameObject::Create("fxStar");
  fx.transform().localPosition = rig.WorldPoint(kSparkleCentre);
  auto& stars = fx.AddComponent<ParticleSystem>();
  stars.sprite = Assets::Sprite("ui/icon_star");
  stars.sortingLayerName = LevelScene::kCharacterLayer;
  stars.sortingOrder = kSparkleOrder;
  stars.startLifetime = {0.8f, 1.6f};
  stars.startSpeed = {0.6f, 1.8f};
  stars.startSize = {0.35f, 0.8f};
  stars.angularVelocity = {-90, 90};
  stars.rateOverTime = 14;
  stars.shapeRadius = 3.2f;
  stars.shapeAngle = 60;
  stars.colorOverLifetime.enabled = true;
  fx.SetActive(false);
  return fx;
}

Tessel::EndAction& BuildFinale(const LevelData& data, const CharacterRig& played) {
  auto& finale = GameObject::Create("EndAction").AddComponent<Tessel::EndAction>();
  finale.objMain = &played.Root();
  GameObject& first = MakeCharacter("FinishedLook", data, data.finished).Root();
  first.SetActive(false);
  finale.objFirst = &first;
  finale.bgFirst = Assets::Sprite(data.bgFirst, LevelScene::kBackdropPixelsPerUnit);
  if (data.upgraded) {
    GameObject& second = MakeCharacter("UpgradedLook", data, *data.upgraded).Root();
    second.SetActive(false);
    finale.objSecond = &second;
  }
  if (!data.bgSecond.empty())
    finale.bgSecond = Assets::Sprite(data.bgSecond, LevelScene::kBackdropPixelsPerUnit);
  finale.fxStar = &BuildSparkle(played);
  finale.isNotZoomCam = data.isNotZoomCam;
  return finale;
}

// The living pupils of a character with living eyes: they wander and follow each tool.
Tessel::EyeAnim* AddEyeAnim(const CharacterRig& rig, const LevelLook& look) {
  if (look.eyes != "living") return nullptr;
  GameObject* irises = rig.Root().FindChild("eye_irises");
  return irises ? &irises->AddComponent<Tessel::EyeAnim>() : nullptr;
}

// The tutorial panel lives in the main scene across levels, so every level sets its captions,
// its own or the default ones, lest a level read the captions of the one played before.
void PutTutorial(const LevelData& data) {
  const Tessel::GameManager* game = Tessel::GameManager::Instance();
  const Tessel::UI::UiController* screens = game ? game->UiController() : nullptr;
  Tessel::UI::UITut* tutorial = screens ? screens->uiTut.Get() : nullptr;
  if (!tutorial) return;
  tutorial->writerTut = data.tutorial.empty() ? TutBuilder::DefaultCaptions() : data.tutorial;
}

// A level whose file cannot be used: it still registers, so the loading overlay closes and the
// in-level home button leads back to the lobby.
void BuildEmptyLevel() { GameObject::Create("LevelManager").AddComponent<Tessel::Examples::LobbyManager>(); }

}  // namespace

LevelScene::Built LevelScene::Build(const LevelData& data) {
  AddSortingLayers();
  Built built;
  BuildBackdrop(data);
  built.rig = MakeCharacter("Character", data, data.character);

  auto& controller = GameObject::Create("LevelController").AddComponent<Tessel::LevelController>();
  controller.typeLevel = data.typeLevel;
  built.controller = &controller;
  GameObject& tools = GameObject::Create("Tools");
  PrefabContext context{built.rig, controller, tools};
  BuildTools(data, context, built.errors);
  BuildSwitches(data, context, built.errors);

  Tessel::EndAction& finale = BuildFinale(data, built.rig);
  controller.endAction = &finale;
  built.endAction = &finale;
  Tessel::LevelConversation& conversation = BuildConversation(data);
  built.conversation = &conversation;
  PutTutorial(data);

  // Made last: its start hands the finished level to the game manager.
  auto& manager = GameObject::Create("LevelManager").AddComponent<Tessel::Examples::LobbyManager>();
  manager.levelController = &controller;
  manager.levelConversation = &conversation;
  manager.eyeAnim = AddEyeAnim(built.rig, data.character);
  built.manager = &manager;
  return built;
}

bool LevelScene::BuildPlayable(const LevelData& data) {
  Scene& scene = World::Current().TargetScene();
  const std::size_t before = scene.GetRootGameObjects().size();
  const Built built = Build(data);
  for (const std::string& error : built.errors) Log::Always(LogLevel::Error, error);
  const std::vector<std::string> faults = StepReach::Faults(*built.controller);
  if (faults.empty()) return true;
  std::string text =
      "level file " + LevelData::FileOf(data.name).string() + " is refused: a step cannot be finished";
  for (const std::string& fault : faults) text += "\n  " + fault;
  Log::Always(LogLevel::Error, text);
  // What was built of the refused level goes before its stand-in is made.
  const std::vector<GameObject*> roots = scene.GetRootGameObjects();
  for (std::size_t i = before; i < roots.size(); ++i) World::Current().DestroyImmediate(roots[i]);
  BuildEmptyLevel();
  return false;
}

void LevelScene::BuildScene(const std::string& name) {
  try {
    BuildPlayable(LevelData::Load(name));
  } catch (const LevelDataError& e) {
    Log::Always(LogLevel::Error, e.what());
    BuildEmptyLevel();
  }
}

}  // namespace Content
