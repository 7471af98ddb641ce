#pragma once

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "game/services/MoreGamePanel.h"

namespace Content {

// A row of cross-promotion tiles: each a card with the game's creative, its name and a line of
// description, opening its store link when tapped.
class MoreGamePanelBuilder {
 public:
  static constexpr Engine::Vector2 tileSize{300, 300};
  static constexpr float tileGap = 30;
  static constexpr float reshuffleSeconds = 20;

  static Tessel::MoreGamePanel& Build(Engine::GameObject& parent, Tessel::TypeMoreGamePanel type, int tiles,
                                      Engine::Vector2 anchor, Engine::Vector2 position);
};

}  // namespace Content
