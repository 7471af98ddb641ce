#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/platform/Reachability.h"
#include "engine/time/DeviceClock.h"
#include "engine/ui/EventSystem.h"
#include "game/ads/AdManager.h"
#include "game/ads/IMediationManager.h"
#include "game/core/LevelConversation.h"
#include "game/core/LobbyManager.h"
#include "game/core/UiController.h"
#include "game/data/LevelConstraint.h"
#include "game/data/TesselDataLevel.h"
#include "game/level/EndAction.h"
#include "game/level/LevelController.h"
#include "tests/game/audio/SoundTestWorld.h"

namespace Tessel::Testing {

// A mediation controller whose rewarded video is either there or not; the test hands out the
// reward itself, as the SDK would once the video has been watched.
class FakeMediation : public Engine::Component, public IMediationManager {
 public:
  bool hasVideo = true;
  std::vector<std::string> shownVideos;

  void Init() override {}
  bool IsLoadInterstitial() override { return false; }
  void LoadInterstitial() override {}
  void ShowInterstitial(const std::string&) override {}
  bool IsLoadRewardedAd() override { return hasVideo; }
  void LoadRewardedAd() override {}
  void ShowRewardedAd(const std::string& placement) override { shownVideos.push_back(placement); }
  void HideBanner() override {}
  bool ShowBanner() override { return false; }
  void SetInterBackup() override {}
};

// The finale, counting how often it opens the camera screen.
class CountingFinale : public EndAction {
 public:
  int cameraShows = 0;

 protected:
  void ShowCameraScreen(bool isShown) override {
    cameraShows += isShown;
    EndAction::ShowCameraScreen(isShown);
  }
};

// The sound test world with a level being played: a level manager with its conversation (a
// girl named Anna), its controller (an OFFICE level whose tools are not built) and its finale,
// the screen registry, the praise pictures and an ad facade over a fake mediation controller.
class LevelScreensTestWorld : public SoundTestWorld {
 protected:
  LevelScreensTestWorld() {
    auto pictures = std::make_shared<DataTexture>(*data->DataTexture);
    for (int i = 0; i < 3; ++i)
      pictures->spriteCamThan.push_back(Picture("praise" + std::to_string(i), 400 + i));
    data->DataTexture = pictures;

    registry = &Engine::GameObject::Create("UiController").AddComponent<UI::UiController>();
    gameManager->uiController = registry;
    gameManager->numLevelType = {TypeLevel::OFFICE, TypeLevel::CAT};
    gameManager->numLevelNow = 2;
    // The designers' level table: the levels start at build index 2.
    auto constraint = std::make_shared<LevelConstraint>();
    constraint->startIndexes = {2};
    gameManager->levelConstraint = constraint;
    static_cast<TesselDataLevel&>(gameManager->DataLevel()).SetLevelConstraint(constraint);

    Engine::GameObject& level = Engine::GameObject::Create("Level");
    conversation = &level.AddComponent<LevelConversation>();
    conversation->nameActor = "Anna";
    conversation->writerLevel = {"how are you?", "My face is a mess!", "Let me help."};
    conversation->typeSex = TypeSex::GIRL;
    controller = &level.AddComponent<LevelController>();
    controller->typeLevel = TypeLevel::OFFICE;
    finale = &level.AddComponent<CountingFinale>();
    controller->endAction = finale;
    levelManager = &level.AddComponent<Examples::LobbyManager>();
    levelManager->levelConversation = conversation;
    levelManager->levelController = controller;

    MakeAds();
    Engine::Reachability::SetReachable(true);
    Run(frame);  // the level registers and begins
    // The game manager switched the log off; these tests read its warnings.
    Engine::Log::SetEnabled(true);
    output.ClearHistory();
  }
  ~LevelScreensTestWorld() override {
    Engine::DeviceClock::UseSystem();
    Engine::DeviceClock::SetLocalOffset(savedOffset);
    Engine::Reachability::SetReachable(true);
  }

  static Engine::SpritePtr Picture(const std::string& name, float width) {
    auto sprite = std::make_shared<Engine::Sprite>();
    sprite->name = name;
    sprite->size = {width, width / 2};
    return sprite;
  }

  // Clicks the active, interactable control with this name, as the simulator's `tap` does.
  static bool Tap(const std::string& name) {
    Engine::Button* button = Engine::EventSystem::Current().FindClickable(name);
    return button && button->Click();
  }

  // How many times a clip was started since the test began.
  int Starts(const std::string& clipName) const {
    int count = 0;
    for (const auto& start : output.History()) count += start.clipName == clipName;
    return count;
  }

  const int64_t savedOffset = Engine::DeviceClock::LocalOffset();
  UI::UiController* registry = nullptr;
  LevelConversation* conversation = nullptr;
  LevelController* controller = nullptr;
  CountingFinale* finale = nullptr;
  Examples::LobbyManager* levelManager = nullptr;
  FakeMediation* mediation = nullptr;

 private:
  void MakeAds() {
    Engine::GameObject& root = Engine::GameObject::Create("AdManager");
    mediation = &Engine::GameObject::Create("Mediation", &root).AddComponent<FakeMediation>();
    root.AddComponent<AdManager>().Init();
  }
};

}  // namespace Tessel::Testing
