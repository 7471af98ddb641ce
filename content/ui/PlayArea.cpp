#include "content/ui/PlayArea.h"

#include "content/ui/InGameBuilder.h"
#include "content/ui/TopBarBuilder.h"
#include "engine/input/Input.h"

namespace Content {

namespace {

constexpr float kWidth = Engine::Screen::width;
constexpr float kHeight = Engine::Screen::height;

// A box placed from the lower left corner (y up) as a rectangle from the top left (y down).
Engine::Rect FromLowerLeft(Engine::Vector2 centre, Engine::Vector2 size) {
  return {centre.x - size.x / 2, kHeight - centre.y - size.y / 2, size.x, size.y};
}

}  // namespace

Engine::Rect PlayArea::Screen() { return {0, 0, kWidth, kHeight}; }

const std::vector<PlayArea::Control>& PlayArea::Controls() {
  static const std::vector<Control> controls{
      {"the top bar", {0, 0, kWidth, TopBarBuilder::height}},
      {"the home button", FromLowerLeft(InGameBuilder::homePosition, InGameBuilder::homeSize)},
      {"the banner", {0, kHeight - UiBuild::bannerStrip, kWidth, UiBuild::bannerStrip}},
  };
  return controls;
}

const PlayArea::Control* PlayArea::ControlAt(Engine::Vector2 pixel) {
  for (const Control& control : Controls())
    if (control.rect.Contains(pixel)) return &control;
  return nullptr;
}

bool PlayArea::OnScreen(Engine::Vector2 pixel) { return Screen().Contains(pixel); }

}  // namespace Content
