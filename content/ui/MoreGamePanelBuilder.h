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
  static constexpr float tileGap = 18;
  static constexpr float reshuffleSeconds = 20;

  // A row of `tiles` tiles of `tileSize` reference pixels each, centred at `position` from `anchor`.
  static Tessel::MoreGamePanel& Build(Engine::GameObject& parent, Tessel::TypeMoreGamePanel type, int tiles,
                                      Engine::Vector2 tileSize, Engine::Vector2 anchor, Engine::Vector2 position);
};

}  // namespace Content
