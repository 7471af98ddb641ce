#pragma once

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"

namespace Content {

// Anchors the screen builders place their pieces by.
inline constexpr Engine::Vector2 kCentre{0.5f, 0.5f};
inline constexpr Engine::Vector2 kTop{0.5f, 1};
inline constexpr Engine::Vector2 kBottom{0.5f, 0};
inline constexpr Engine::Vector2 kTopLeft{0, 1};

// The few ways screens are put together from UI pieces. Positions are reference pixels from the
// anchor, y up, as RectTransform takes them; art names are those of content/art ("ui/btn_play").
class UiBuild {
 public:
  // Reference pixels at the bottom of the screen that every screen leaves free for the banner.
  static constexpr float bannerStrip = 150;

  // A canvas of its own, as the root of a screen or over a parent with its own sorting.
  static Engine::Canvas& MakeCanvas(const std::string& name, Engine::GameObject* parent, int sortingOrder);
  // A rectangle anchored at one point of its parent.
  static Engine::GameObject& MakeBox(const std::string& name, Engine::GameObject& parent,
                                     Engine::Vector2 anchor, Engine::Vector2 position, Engine::Vector2 size);
  // A rectangle over the whole of its parent.
  static Engine::GameObject& MakeStretched(const std::string& name, Engine::GameObject& parent);
  static Engine::UiImage& MakeImage(const std::string& name, Engine::GameObject& parent,
                                    const std::string& art, Engine::Vector2 anchor, Engine::Vector2 position,
                                    Engine::Vector2 size);
  // A full-screen shade of one colour over its parent; it also keeps taps from what is behind.
  static Engine::UiImage& MakeShade(const std::string& name, Engine::GameObject& parent, Engine::Color color);
  // A picture that clicks and shrinks a little while held.
  static Engine::Button& MakeButton(const std::string& name, Engine::GameObject& parent,
                                    const std::string& art, Engine::Vector2 anchor, Engine::Vector2 position,
                                    Engine::Vector2 size);
  static Engine::Text& MakeLabel(const std::string& name, Engine::GameObject& parent, const std::string& text,
                                 float fontSize, Engine::Color color, Engine::Vector2 anchor,
                                 Engine::Vector2 position, Engine::Vector2 size);
  // Where a scrolling column stands in its parent, and how its rows stack (reference pixels).
  struct Column {
    float top = 0;       // kept free above it, from the parent's top edge
    float bottom = 0;    // and below it, from the bottom edge
    float narrower = 0;  // than the parent, half on either side
    float spacing = 0;   // between rows
    float padding = 0;   // before the first row and after the last
  };
  // A viewport `name` that scrolls up and down, over a clear sheet so that a swipe between rows
  // scrolls too; returns its content (`contentName`), where rows added stack top down.
  static Engine::GameObject& MakeScrollColumn(const std::string& name, const std::string& contentName,
                                              Engine::GameObject& parent, const Column& column);
  // A label over the whole of its parent: a button's caption, a counter's number.
  static Engine::Text& MakeCaption(const std::string& name, Engine::GameObject& parent,
                                   const std::string& text, float fontSize, Engine::Color color);
};

}  // namespace Content
