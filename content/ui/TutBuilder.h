#pragma once

#include <string>
#include <vector>

namespace Engine {
class GameObject;
}
namespace Tessel::UI {
class UITut;
}

namespace Content {

// The tutorial panel: a caption card across the lower part of the screen whose label types the
// step's instruction (textTut). The captions are the designers' per-tutorial texts.
class TutBuilder {
 public:
  static constexpr float secondsPerChar = 0.04f;

  // Under the canvas of the screens, or on a canvas of its own; made hidden.
  static Tessel::UI::UITut& Build(Engine::GameObject* parent = nullptr);
  // The captions of the levels that bring no tutorial of their own.
  static const std::vector<std::string>& DefaultCaptions();
};

}  // namespace Content
