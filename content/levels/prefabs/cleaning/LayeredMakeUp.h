#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "engine/render/SpriteRenderer.h"
#include "game/tools/cleaning/ActionMakeUp.h"

namespace Content {

// A make-up tool whose colour masks keep their place in the character's draw order. The tool
// sorts a kept colour under the picked one by giving them small orders of its own; on the
// character those orders are read as steps above the make-up layer's place, so a lipstick
// stays over the lips and under the hair in front.
class LayeredMakeUp : public Tessel::ActionMakeUp {
 public:
  // The character's order of the make-up layer; set by the prefab.
  int layerOrder = 0;

  void UpdateInGame() override;

 private:
  void KeepDrawOrder() const;
};

}  // namespace Content
