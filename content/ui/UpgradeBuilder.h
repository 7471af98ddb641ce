#pragma once

namespace Engine {
class GameObject;
}
namespace Tessel::UI {
class UIUpgrade;
}

namespace Content {

// The style-upgrade offer: a card over a dimmed level with the character photo (created under
// parentBGActor), the upgrade button (btnUpgrade) with its video badge (iconVideo) and the
// close button (btnClose).
class UpgradeBuilder {
 public:
  // Under the canvas of the screens, or on a canvas of its own; made hidden.
  static Tessel::UI::UIUpgrade& Build(Engine::GameObject* parent = nullptr);
};

}  // namespace Content
