#pragma once

#include "engine/core/Component.h"
#include "engine/render/Sprite.h"

namespace Content {

// The room behind one level. The top bar's full-screen backdrop shows the game's in-level room
// when a level begins; this puts the level's own room in its place, and leaves it alone once the
// finale has put a photo background there.
class LevelBackdrop : public Engine::Component {
 public:
  Engine::SpritePtr picture;

 protected:
  void LateUpdate() override;
};

}  // namespace Content
