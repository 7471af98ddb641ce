#pragma once

#include "engine/core/GameObject.h"

namespace Tessel::UI {
class UiWin;
}

namespace Content {

// The win screen: the title ribbon, the character before and the photo of the finished look, the
// likes counter, and the next, replay, home and photo feed buttons.
class WinBuilder {
 public:
  static Tessel::UI::UiWin& Build(Engine::GameObject* parent = nullptr);
};

}  // namespace Content
