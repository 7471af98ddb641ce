#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scratch/ScratchMask.h"
#include "engine/ui/Button.h"
#include "game/core/LevelManager.h"
#include "game/core/UiController.h"
#include "game/level/LevelController.h"
#include "game/tools/common/CheckPoints.h"
#include "game/ui/ItemChoose.h"
#include "game/ui/UIGameplay.h"
#include "game/ui/UIInGame.h"
#include "tests/game/audio/SoundTestWorld.h"

namespace Tessel::Testing {

// A level controller whose screens and advertising stay out of the way.
class QuietLevelController : public LevelController {
 protected:
  void ShowConversation() override {}
  void ShowTutorial(int) override {}
  void CloseTutorial() override {}
  void RequestInterstitial(const std::string&) override {}
};

// A level manager that does not hand the level to the game manager: the tests enter steps.
class StillLevelManager : public LevelManager {
 public:
  void StartLevel() override {}

 protected:
  void Start() override {}
};

// Calls the level's per-frame update after all other updates, as the in-game state does.
class LevelDriver : public Engine::Component {
 public:
  Engine::Ref<LevelController> controller;

 protected:
  void LateUpdate() override {
    if (controller) controller->UpdateInGame();
  }
};

// The sound test world plus what a tool step needs: a main camera, the gameplay panel with three
// cards and a Next button reached through the screen registry, a level manager with its
// controller driven every frame, and helpers that build masks, check points and tools and drag
// the finger over world points.
class ToolTestWorld : public SoundTestWorld {
 protected:
  ToolTestWorld() {
    Engine::GameObject& cameraObject = Engine::GameObject::Create("Main Camera");
    cameraObject.tag = "MainCamera";
    camera = &cameraObject.AddComponent<Engine::Camera>();
    cameraObject.transform().SetPosition({0, 0, -10});
    camera->orthographicSize = 10;
    MakeScreens();
    Engine::GameObject& level = Engine::GameObject::Create("Level");
    controller = &level.AddComponent<QuietLevelController>();
    auto& manager = level.AddComponent<StillLevelManager>();
    manager.levelController = controller;
    level.AddComponent<LevelDriver>().controller = controller;
    gameManager->isInGame = true;
    Run(frame);
  }

  // A 4 x 4 unit surface centred at `at`.
  Engine::ScratchMask& Mask(const std::string& name, Engine::Vector3 at,
                            Engine::ScratchMask::Mode mode = Engine::ScratchMask::Mode::Erase) {
    auto sprite = std::make_shared<Engine::Sprite>();
    sprite->name = name;
    sprite->size = {400, 400};
    Engine::GameObject& object = Engine::GameObject::Create(name);
    object.transform().SetPosition(at);
    object.AddComponent<Engine::SpriteRenderer>().sprite = sprite;
    auto& mask = object.AddComponent<Engine::ScratchMask>();
    mask.brushSize = 0.5f;
    mask.SetMode(mode);
    mask.ResetMask();
    return mask;
  }

  CheckPoints& Points(const std::vector<Engine::Vector3>& points, float distance = 0.3f) {
    Engine::GameObject& object = Engine::GameObject::Create("CheckPoints");
    auto& checks = object.AddComponent<CheckPoints>();
    checks.distanceCheck = distance;
    for (Engine::Vector3 at : points) {
      Engine::GameObject& point = Engine::GameObject::Create("Point", &object);
      point.transform().SetPosition(at);
      checks.pointsCheck.emplace_back(&point.transform());
    }
    return checks;
  }

  // A tool object with its tip at its origin, resting at `rest`, on the step's own object.
  template <class T>
  T& Tool(const std::string& name, Engine::Vector3 rest = {0, -6, 0}) {
    Engine::GameObject& step = Engine::GameObject::Create(name);
    Engine::GameObject& moved = Engine::GameObject::Create(name + "Tool", &step);
    moved.transform().SetPosition(rest);
    Engine::GameObject& tip = Engine::GameObject::Create("Tip", &moved);
    T& tool = step.AddComponent<T>();
    tool.ObjectUpdate = &moved.transform();
    tool.tranformCheck = &tip.transform();
    tool.isZoomOut = true;  // the level starts zoomed out, so no camera move delays the entry
    return tool;
  }

  // An empty object placed in the world: a check point, a drop place, a stand-in picture.
  Engine::Transform& Marker(const std::string& name, Engine::Vector3 at,
                            Engine::GameObject* parent = nullptr) {
    Engine::GameObject& object = Engine::GameObject::Create(name, parent);
    object.transform().SetPosition(at);
    return object.transform();
  }
  // An animator that knows these booleans, as the designers' animations do.
  static Engine::Animator& AnimatorWith(Engine::GameObject& object, const std::vector<std::string>& flags) {
    auto states = std::make_shared<Engine::AnimatorController>();
    for (const std::string& flag : flags) states->AddBool(flag);
    states->AddState("Idle", nullptr);
    auto& animator = object.AddComponent<Engine::Animator>();
    animator.SetController(states);
    return animator;
  }
  // An animation event of the tool's animated object, as its clip would fire it.
  void Event(const ActionBase& tool, const char* name) {
    ASSERT_TRUE(tool.ObjectUpdate->gameObject().SendMessage(name)) << name;
  }

  Engine::Vector2 Screen(Engine::Vector3 world) const {
    const Engine::Vector3 screen = camera->WorldToScreenPoint(world);
    return {screen.x, screen.y};
  }
  // Puts the finger down on the tool where it is, for one frame.
  void Press(const ActionBase& tool) {
    world->input.Queue(Engine::Input::PointerKind::Down, Screen(tool.ObjectUpdate->position()));
    Run(frame);
  }
  // Moves the held finger in a straight line to each point in turn, `framesPerLeg` frames a leg.
  void MoveThrough(const ActionBase& tool, const std::vector<Engine::Vector3>& through,
                   int framesPerLeg = 6) {
    Engine::Vector3 from = tool.ObjectUpdate->position();
    for (Engine::Vector3 to : through) {
      for (int i = 1; i <= framesPerLeg; ++i) {
        world->input.Queue(Engine::Input::PointerKind::Move,
                           Screen(Engine::Vector3::Lerp(from, to, static_cast<float>(i) / framesPerLeg)));
        Run(frame);
      }
      from = to;
    }
  }
  void Drag(const ActionBase& tool, const std::vector<Engine::Vector3>& through) {
    Press(tool);
    MoveThrough(tool, through);
  }
  void Lift() {
    world->input.Queue(Engine::Input::PointerKind::Up, world->input.position);
    Run(frame);
  }

  bool PanelShown() const { return gameplay->UIChoose->activeSelf(); }
  bool NextShown() const { return gameplay->btnNext->gameObject().activeSelf(); }
  UI::ItemChoose& Card(int k) const { return *gameplay->itemChooses[k]; }
  bool CardShown(int k) const { return Card(k).gameObject().activeSelf(); }
  bool PickShown(int k) const { return Card(k).btnChoose->gameObject().activeSelf(); }
  void Pick(int k) { ASSERT_TRUE(Card(k).btnChoose->Click()) << "card " << k << " cannot be tapped"; }
  void PressNext() { gameplay->btnNext->Click(); }
  bool ToolPlaying() const { return sound->isPlayFootStep; }

  Engine::Camera* camera = nullptr;
  UI::UIGameplay* gameplay = nullptr;
  QuietLevelController* controller = nullptr;
  Engine::ParticleSystem* confetti = nullptr;  // plays with every praise pop-up

 private:
  void MakeScreens() {
    Engine::GameObject& screens = Engine::GameObject::Create("UiController");
    auto& registry = screens.AddComponent<UI::UiController>();
    Engine::GameObject& panelRoot = Engine::GameObject::Create("UIGameplay", &screens, true);
    gameplay = &panelRoot.AddComponent<UI::UIGameplay>();
    Engine::GameObject& panel = Engine::GameObject::Create("UIChoose", &panelRoot, true);
    panel.SetActive(false);
    gameplay->UIChoose = &panel;
    for (int k = 0; k < 3; ++k) {
      Engine::GameObject& card = Engine::GameObject::Create("Card" + std::to_string(k), &panel, true);
      auto& item = card.AddComponent<UI::ItemChoose>();
      item.btnChoose = &Engine::GameObject::Create("btnChoose", &card, true).AddComponent<Engine::Button>();
      gameplay->itemChooses.emplace_back(&item);
    }
    Engine::GameObject& next = Engine::GameObject::Create("btnNext", &panelRoot, true);
    gameplay->btnNext = &next.AddComponent<Engine::Button>();
    next.SetActive(false);
    registry.uiGameplay = gameplay;
    Engine::GameObject& inGame = Engine::GameObject::Create("UIInGame", &screens, true);
    auto& praise = inGame.AddComponent<UI::UIInGame>();
    confetti = &Engine::GameObject::Create("psConfetti1", &inGame).AddComponent<Engine::ParticleSystem>();
    confetti->playOnAwake = false;
    praise.psConfetti1 = confetti;
    registry.uiInGame = &praise;
    gameManager->uiController = &registry;
  }
};

}  // namespace Tessel::Testing
