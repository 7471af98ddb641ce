#pragma once

#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace Content {

// Where a level is played on the reference screen: the whole screen less the top bar, the
// in-level screen's controls and the banner's strip. Pixels from the top left, y down, as the
// camera draws.
class PlayArea {
 public:
  struct Control {
    std::string name;  // "the top bar", "the home button"
    Engine::Rect rect;
  };

  static Engine::Rect Screen();
  // The pieces of the screens that sit over a level being played.
  static const std::vector<Control>& Controls();
  // The control over pixel, or null where the level shows (off the screen is no control).
  static const Control* ControlAt(Engine::Vector2 pixel);
  static bool OnScreen(Engine::Vector2 pixel);
};

}  // namespace Content
