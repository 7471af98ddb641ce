#pragma once

namespace Engine {
class GameObject;
class World;
}  // namespace Engine
namespace Tessel::UI {
class PopupGDPR;
class PopupNoInternet;
class PopupRateGame;
}  // namespace Tessel::UI

namespace Content {

// The small popups. The message dialog ("Popup/PopupDialogCanvas") and the waiting overlay
// ("Popup/WaitingCanvas") are templates made on first use by their singletons; the rate popup,
// the no-internet blocker and the consent popup are built into their scenes.
class PopupBuilder {
 public:
  static constexpr const char* dialogTemplate = "Popup/PopupDialogCanvas";
  static constexpr const char* waitingTemplate = "Popup/WaitingCanvas";
  static constexpr int dialogOrder = 500;
  static constexpr int waitingOrder = 600;

  static void RegisterTemplates(Engine::World& world);
  static Engine::GameObject& BuildDialog(Engine::GameObject* parent);
  static Engine::GameObject& BuildWaiting(Engine::GameObject* parent);

  static constexpr int rateOrder = 450;
  static constexpr int consentOrder = 700;
  static constexpr int noInternetOrder = 900;  // over everything, the waiting overlay too

  // The rate popup, hidden until the win screen calls Show(). Main scene.
  static Tessel::UI::PopupRateGame& BuildRate(Engine::GameObject* parent);
  // The no-internet blocker; its panel (the first child) starts hidden. Main scene.
  static Tessel::UI::PopupNoInternet& BuildNoInternet(Engine::GameObject* parent);
  // The consent popup with its answer buttons btnAgree and btnNoAgree, made hidden. The start-up
  // scene (scene 0) builds it and calls IsChecked() on it.
  static Tessel::UI::PopupGDPR& BuildConsent(Engine::GameObject* parent);
};

}  // namespace Content
