#include "engine/scratch/ScratchMask.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"

namespace Engine {

void ScratchMask::Awake() {
  if (!surface) surface = GetComponent<SpriteRenderer>();
  EnsureBuffer();
}

void ScratchMask::OnDestroy() {
  if (SpriteRenderer* shown = surface.Get(); shown && shown->mask == &maskBuffer) shown->mask = nullptr;
}

void ScratchMask::EnsureBuffer() {
  if (sized || !surface || !surface->sprite) return;
  const Vector2 native = surface->sprite->size;
  const float longest = std::max({native.x, native.y, 1.0f});
  const float scale = std::min(1.0f, static_cast<float>(maxResolution) / longest);
  maskBuffer.Resize(std::max(1, static_cast<int>(std::lround(native.x * scale))),
                    std::max(1, static_cast<int>(std::lround(native.y * scale))), 255);
  surface->mask = &maskBuffer;
  sized = true;
  ResetMask();
}

Vector2 ScratchMask::WorldToTexel(Vector3 world) const {
  if (!surface || !surface->sprite) return {};
  const Sprite& sprite = *surface->sprite;
  Vector3 local = surface->transform().InverseTransformPoint(world);
  if (surface->flipX) local.x = -local.x;
  if (surface->flipY) local.y = -local.y;
  const Vector2 size = sprite.WorldSize();
  const float u = local.x / std::max(size.x, 1e-6f) + sprite.pivot.x;
  const float vUp = local.y / std::max(size.y, 1e-6f) + sprite.pivot.y;
  return {u * maskBuffer.width(), (1 - vUp) * maskBuffer.height()};
}

void ScratchMask::UpdateMask() {
  EnsureBuffer();
  maskBuffer.NewGeneration();
  if (!sized || !surface || !surface->sprite || !Input::GetMouseButton(0) || !erasePoint) {
    stroking = false;
    erasing = false;
    return;
  }
  const Vector2 texel = WorldToTexel(erasePoint->position());
  const float texelsPerUnit = maskBuffer.width() / std::max(surface->sprite->WorldSize().x, 1e-6f);
  maskBuffer.SetBrush(brushSize * texelsPerUnit, brushHardness);
  const bool erase = mode == Mode::Erase;
  erasing = stroking ? maskBuffer.StampLine(lastTexel.x, lastTexel.y, texel.x, texel.y, erase)
                     : maskBuffer.Stamp(texel.x, texel.y, erase);
  stroking = true;
  lastTexel = texel;
}

void ScratchMask::ResetMask() {
  stroking = erasing = false;
  if (!sized) return;
  maskBuffer.Fill(mode == Mode::Erase ? 255 : 0);
}

void ScratchMask::ShowWhole() {
  if (sized) maskBuffer.Fill(255);
}

float ScratchMask::ShownRatio() const { return sized ? maskBuffer.ShownShare() : 1.0f; }

}  // namespace Engine
