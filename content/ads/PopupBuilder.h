#pragma once

namespace Engine {
class GameObject;
class World;
}  // namespace Engine

namespace Content {

// The templates of the message dialog ("Popup/PopupDialogCanvas") and the waiting overlay
// ("Popup/WaitingCanvas"), made on first use by their singletons.
class PopupBuilder {
 public:
  static constexpr const char* dialogTemplate = "Popup/PopupDialogCanvas";
  static constexpr const char* waitingTemplate = "Popup/WaitingCanvas";
  static constexpr int dialogOrder = 500;
  static constexpr int waitingOrder = 600;

  static void RegisterTemplates(Engine::World& world);
  static Engine::GameObject& BuildDialog(Engine::GameObject* parent);
  static Engine::GameObject& BuildWaiting(Engine::GameObject* parent);
};

}  // namespace Content
