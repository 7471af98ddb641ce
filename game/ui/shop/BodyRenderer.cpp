#include "game/ui/shop/BodyRenderer.h"

#include <memory>

namespace Tessel::UI::Shop {

Engine::SpritePtr BodyRenderer::GetTexture(int materialId) const {
  if (materialId < 0 || materialId >= static_cast<int>(shown.size())) return nullptr;
  return shown[materialId];
}

void BodyRenderer::SetTexture(int materialId, const Engine::SpritePtr& texture) {
  if (materialId < 0 || materialId >= MaterialCount()) return;
  if (shown.size() < materials.size()) shown.resize(materials.size());
  shown[materialId] = texture;
  const Material& material = materials[materialId];
  Engine::UiImage* image = material.image.Get();
  if (!image) return;
  if (!texture || material.region == Engine::Rect{0, 0, 1, 1}) {
    image->sprite = texture;
    return;
  }
  // The same picture (so the same rasters), showing only this part's piece.
  auto piece = std::make_shared<Engine::Sprite>(*texture);
  piece->region = material.region;
  piece->size = {texture->size.x * material.region.width, texture->size.y * material.region.height};
  image->sprite = piece;
}

}  // namespace Tessel::UI::Shop
