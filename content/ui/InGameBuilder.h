#pragma once

#include <array>

#include "content/ui/UiBuild.h"
#include "engine/core/Math.h"

namespace Engine {
class GameObject;
}
namespace Tessel::UI {
class UIInGame;
}

namespace Content {

// The screen over a level being played: the level number under the top bar, the home button
// (BtnHome) in the lower left, the praise picture (imgCamThan) with its pop-in and fade-out
// tweens, and two confetti bursts from the lower corners.
class InGameBuilder {
 public:
  static constexpr float popInSeconds = 0.35f;
  static constexpr float holdSeconds = 0.8f;  // the picture stays before it fades
  static constexpr float fadeSeconds = 0.4f;
  // The praise draws over the level's screens and the top bar, under the settings and popups.
  static constexpr int praiseOrder = 300;
  // Praise 0, 1 and 2, each with its word, as the voice lines say them.
  static constexpr std::array<const char*, 3> praisePictures{"ui/praise_wow", "ui/praise_great",
                                                             "ui/praise_amazing"};
  // The home button, from the lower left corner, in reference pixels (y up), over the banner's strip.
  static constexpr Engine::Vector2 homePosition{130, UiBuild::bannerStrip + 110};
  static constexpr Engine::Vector2 homeSize{170, 170};

  // Under the canvas of the screens, or on a canvas of its own; made hidden.
  static Tessel::UI::UIInGame& Build(Engine::GameObject* parent = nullptr);
};

}  // namespace Content
