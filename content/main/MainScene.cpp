#include "content/main/MainScene.h"

#include "content/Assets.h"
#include "content/ads/AdsBuilder.h"
#include "content/ads/PopupBuilder.h"
#include "content/audio/SoundDataBuilder.h"
#include "content/avatar/FigureBuilder.h"
#include "content/data/CatalogueBuilder.h"
#include "content/levels/LevelTable.h"
#include "content/main/LoadingOverlay.h"
#include "content/ui/ConversationBuilder.h"
#include "content/ui/EndBuilder.h"
#include "content/ui/GameplayBuilder.h"
#include "content/ui/InGameBuilder.h"
#include "content/ui/InstaBuilder.h"
#include "content/ui/LevelMakeUpBuilder.h"
#include "content/ui/LobbyBuilder.h"
#include "content/ui/LobbyStageBuilder.h"
#include "content/ui/LuckyWheelBuilder.h"
#include "content/ui/PhotoBuilder.h"
#include "content/ui/SettingBuilder.h"
#include "content/ui/ShopCharacterBuilder.h"
#include "content/ui/TopBarBuilder.h"
#include "content/ui/TutBuilder.h"
#include "content/ui/UiBuild.h"
#include "content/ui/UpgradeBuilder.h"
#include "content/ui/WinBuilder.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/World.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/render/Camera.h"
#include "engine/ui/Text.h"
#include "game/ads/AdManager.h"
#include "game/ads/StandInAdCard.h"
#include "game/ads/UILoadingAds.h"
#include "game/audio/SoundData.h"
#include "game/audio/SoundManager.h"
#include "game/core/AudioListener.h"
#include "game/core/CameraController.h"
#include "game/core/GameManager.h"
#include "game/core/UiController.h"
#include "game/data/LevelConstraint.h"
#include "game/data/PlayerDataManager.h"
#include "game/services/GameService.h"
#include "game/ui/LuckyWheel.h"
#include "game/ui/SaveNotice.h"
#include "game/ui/UIConversation.h"
#include "game/ui/UIEnd.h"
#include "game/ui/UIGameplay.h"
#include "game/ui/UIInGame.h"
#include "game/ui/UIInsta.h"
#include "game/ui/UILevelMakeUp.h"
#include "game/ui/UISetting.h"
#include "game/ui/UITut.h"
#include "game/ui/UIUpgrade.h"
#include "game/ui/UiMainLobby.h"
#include "game/ui/UiTop.h"
#include "game/ui/UiWin.h"
#include "game/ui/shop/ShopCharacter.h"

namespace Content {

using namespace Engine;

namespace {

// The sound manager's template: the clip table and its three channels.
GameObject& BuildSoundManager(GameObject* parent) {
  GameObject& root = GameObject::Create("SoundManager", parent);
  auto& data = root.AddComponent<Tessel::SoundData>();
  SoundDataBuilder::Fill(data);
  auto channel = [&](const char* name, bool loop) -> AudioSource& {
    auto& source = GameObject::Create(name, &root).AddComponent<AudioSource>();
    source.loop = loop;
    source.playOnAwake = false;
    return source;
  };
  auto& manager = root.AddComponent<Tessel::SoundManager>();
  manager.soundData = &data;
  manager.bgMusic = &channel("bgMusic", true);
  manager.fxSound = &channel("fxSound", false);
  manager.fxSoundFootStep = &channel("fxSoundFootStep", true);
  return root;
}

Tessel::CameraController& BuildCamera() {
  GameObject& g = GameObject::Create("Main Camera");
  g.tag = "MainCamera";
  auto& camera = g.AddComponent<Camera>();
  camera.orthographicSize = 10;
  camera.backgroundColor = Color::FromHex(0xf3dfe8);
  auto& controller = g.AddComponent<Tessel::CameraController>();
  controller.camera = &camera;
  controller.audioListener = &g.AddComponent<Tessel::AudioListener>();
  return controller;
}

// The service start-up object: analytics and remote configuration once their dependencies are in.
GameObject& BuildGameService(GameObject* parent) {
  GameObject& g = GameObject::Create("GameService", parent);
  g.AddComponent<Tessel::GameService>();
  return g;
}

}  // namespace

void MainScene::RegisterTemplates(World& world) {
  world.templates.Register("SoundManager", BuildSoundManager);
  world.templates.Register("GameService", BuildGameService);
  PopupBuilder::RegisterTemplates(world);
  PhotoBuilder::RegisterTemplates(world);
  FigureBuilder::RegisterTemplates(world);
}

void MainScene::Build(Scene&) {
  // The store first: the game manager reads the level data from it when it is created.
  auto& store = GameObject::Create("PlayerDataManager").AddComponent<Tessel::PlayerDataManager>();
  store.DataTexture = CatalogueBuilder::Texture();
  store.DataTextureSkin = CatalogueBuilder::Skin();
  store.DataLuckyWheel = CatalogueBuilder::LuckyWheel();

  Tessel::CameraController& camera = BuildCamera();

  GameObject& screens = UiBuild::MakeCanvas("Canvas", nullptr, 0).gameObject();
  auto& registry = screens.AddComponent<Tessel::UI::UiController>();
  registry.uiMainLobby = &LobbyBuilder::Build(&screens);
  registry.uiLevelMakeUp =
      &LevelMakeUpBuilder::Build(static_cast<int>(LevelTable::LevelTypes().size()), &screens);
  registry.uiInsta = &InstaBuilder::Build(&screens);
  registry.luckyWheel = &LuckyWheelBuilder::Build(screens);
  registry.shopCharacter = &ShopCharacterBuilder::Build(screens, *store.DataTextureSkin);
  LobbyStageBuilder::Build(*registry.uiMainLobby, registry);
  // The level's screens, back to front: the step overlay under the in-level screen and the
  // conversation, the finale's screens over them.
  registry.uiGameplay = &GameplayBuilder::Build(&screens);
  registry.uiInGame = &InGameBuilder::Build(&screens);
  registry.uiTut = &TutBuilder::Build(&screens);
  registry.uiConversation = &ConversationBuilder::Build(&screens);
  registry.uiUpgrade = &UpgradeBuilder::Build(&screens);
  registry.uiEnd = &EndBuilder::Build(&screens);
  registry.uiWin = &WinBuilder::Build(&screens);
  PhotoBuilder::BuildStorage();
  Tessel::UI::UiTop& top = TopBarBuilder::Build(nullptr);
  registry.uiTop = &top;
  // The counter's text before the first change of a run: the saved coins, not a placeholder.
  if (auto* prefs = World::Current().preferences; prefs && top.txtGold)
    top.txtGold->text = std::to_string(prefs->GetInt("GOLD", 0));
  registry.loading = &LoadingOverlay::Build();
  // The gear on the top bar opens the settings on every screen; the lobby's speaker switches sound.
  registry.uiSetting =
      &SettingBuilder::Build(&screens, top.btnSetting.Get(), registry.uiMainLobby->btnSetting.Get());
  PopupBuilder::BuildRate(nullptr);
  PopupBuilder::BuildNoInternet(nullptr);
  GameObject::Create("SaveNotice").AddComponent<Tessel::UI::SaveNotice>();

  // The sound manager starts with the main scene, so the lobby has its music from the first run.
  Tessel::SoundManager::Instance();
  BuildGameService(nullptr);
  // The ad facade comes from the start-up scene, which starts it.
  registry.uiLoadingAds = &AdsBuilder::BuildLoadingAds();
  AdsBuilder::BuildAdCard();
  AdsBuilder::BuildBanner();

  auto& game = GameObject::Create("GameManager").AddComponent<Tessel::GameManager>();
  game.levelConstraint = std::make_shared<Tessel::LevelConstraint>();
  game.levelConstraint->startIndexes = {LevelTable::firstLevelIndex};
  game.numLevelType = LevelTable::LevelTypes();
  game.uiController = &registry;
  game.mainCamera = &camera;
}

}  // namespace Content
