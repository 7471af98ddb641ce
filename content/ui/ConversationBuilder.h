#pragma once

namespace Engine {
class GameObject;
}
namespace Tessel::UI {
class UIConversation;
}

namespace Content {

// The opening conversation: three speech bubbles above the character, one shown at a time,
// the customer's name on a tag, and a full-screen tap area (btnFakeNext) that moves on.
class ConversationBuilder {
 public:
  static constexpr float secondsPerChar = 0.03f;

  // Under the canvas of the screens, or on a canvas of its own; made hidden.
  static Tessel::UI::UIConversation& Build(Engine::GameObject* parent = nullptr);
};

}  // namespace Content
