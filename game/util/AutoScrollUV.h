#pragma once

#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"

namespace Tessel::Utilities {

// Slides the picture of its object's sprite renderer at a steady speed (water, clouds, stripes).
//
// A sprite renderer has one material (slot 0) whose texture "_MainTex" is its sprite. The
// texture offset is where the shown region of the picture begins, in texture coordinates (v up),
// and wraps like a repeating texture: an offset of 1.25 shows the same as 0.25.
class AutoScrollUV : public Engine::Component {
 public:
  static constexpr const char* mainTexture = "_MainTex";

  int targetMaterialSlot = 0;
  std::string propertyName = mainTexture;
  Engine::Vector2 scrollSpeed;  // texture units per second
  Engine::Vector2 offset;
  Engine::Ref<Engine::SpriteRenderer> rend;

 protected:
  void Start() override;
  void Update() override;

 private:
  bool HasTexture() const;
  Engine::Vector2 TextureOffset() const;
  void SetTextureOffset(Engine::Vector2 value);

  // The renderer's sprite is shared; scrolling draws a private copy whose region moves.
  std::shared_ptr<Engine::Sprite> scrolled;
  bool hasTexture = false;
};

}  // namespace Tessel::Utilities
