#pragma once

#include <string>

#include "engine/ui/Graphic.h"

namespace Engine {

// A label on a canvas. Its rectangle is the box the text is aligned in; the renderer lays out
// the UTF-8 text in DejaVu Sans. Labels let the finger through by default (raycastTarget
// false), so a caption over a button never swallows its taps.
class Text : public Graphic {
 public:
  enum class Alignment {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
  };

  // More than a full screen of letters; a longer text is drawn cut, since wrapping it would stall.
  static constexpr size_t maxBytes = 2048;

  Text();

  std::string text;
  float fontSize = 40;  // reference pixels
  // Above 0: a text too tall for its box is drawn smaller, down to this size (best fit).
  float minFontSize = 0;
  Alignment alignment = Alignment::MiddleCenter;
  bool bold = false;

  void AppendTo(DrawList& list, const UiNode& node) const override;
};

}  // namespace Engine
