#include "game/util/AutoScrollUV.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/time/Time.h"

namespace Tessel::Utilities {

namespace {
float Wrap(float t) { return t - std::floor(t); }
}  // namespace

void AutoScrollUV::Start() {
  rend = GetComponent<Engine::SpriteRenderer>();
  if (!rend) {
    Engine::Log::Warning("AutoScrollUV on " + gameObject().Path() + " has no sprite renderer");
    return;
  }
  hasTexture = HasTexture();
  if (!hasTexture) {
    Engine::Log::Warning("AutoScrollUV on " + gameObject().Path() + ": material " +
                         std::to_string(targetMaterialSlot) + " has no texture " + propertyName);
    return;
  }
  offset = TextureOffset();
}

void AutoScrollUV::Update() {
  if (!hasTexture || !rend) return;
  offset += scrollSpeed * Engine::Time::deltaTime();
  SetTextureOffset(offset);
}

bool AutoScrollUV::HasTexture() const { return targetMaterialSlot == 0 && propertyName == mainTexture; }

Engine::Vector2 AutoScrollUV::TextureOffset() const {
  if (!rend->sprite) return {};
  const Engine::Rect& region = rend->sprite->region;
  return {region.x, 0.0f - region.y};  // the same offset, modulo whole turns
}

void AutoScrollUV::SetTextureOffset(Engine::Vector2 value) {
  if (!rend->sprite) return;
  if (rend->sprite.get() != scrolled.get()) {  // first write, or the sprite was swapped since
    scrolled = std::make_shared<Engine::Sprite>(*rend->sprite);
    rend->sprite = scrolled;
  }
  // The region's y runs down the picture while v runs up it.
  scrolled->region.x = Wrap(value.x);
  scrolled->region.y = Wrap(-value.y);
}

}  // namespace Tessel::Utilities
