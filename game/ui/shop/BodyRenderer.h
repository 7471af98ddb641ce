#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/ui/UiImage.h"

namespace Tessel::UI::Shop {

// One part of a blocky figure, drawn as layered pictures (its materials): the first takes the
// body texture, later ones lie over it (the number on the shirt). Each material shows its own
// piece of the texture sheet, so every part of the figure can take the same skin texture.
class BodyRenderer : public Engine::Component {
 public:
  struct Material {
    Engine::Ref<Engine::UiImage> image;
    Engine::Rect region{0, 0, 1, 1};  // the piece of a texture this part shows, 0..1, top-left origin
  };
  std::vector<Material> materials;

  int MaterialCount() const { return static_cast<int>(materials.size()); }
  // The texture the material shows now, whole (not cut to the part's piece); null when none.
  Engine::SpritePtr GetTexture(int materialId) const;
  // Shows the part's piece of `texture` on the material; ids outside the list are ignored.
  void SetTexture(int materialId, const Engine::SpritePtr& texture);

 private:
  std::vector<Engine::SpritePtr> shown;  // the whole textures, by material
};

}  // namespace Tessel::UI::Shop
