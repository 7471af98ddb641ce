#include "game/data/DataTextureSkin.h"

#include <stdexcept>

namespace Tessel {

const std::vector<Engine::SpritePtr>& DataTextureSkin::IconsOf(TypeEquipment typeEquipment) const {
  switch (typeEquipment) {
    case TypeEquipment::Mask:
      return maskIcons;
    case TypeEquipment::Hat:
      return hatIcons;
    case TypeEquipment::Skin:
      return skinIcons;
    case TypeEquipment::Pet:
      return petIcons;
  }
  throw std::out_of_range("typeEquipment is out of range: " + ToString(typeEquipment));
}

const Engine::SpritePtr& DataTextureSkin::GetIcon(TypeEquipment typeEquipment, int id) const {
  const auto& icons = IconsOf(typeEquipment);
  if (id < 0 || id >= static_cast<int>(icons.size()))
    throw std::out_of_range("GetIcon: id " + std::to_string(id) + " is outside the " +
                            std::to_string(icons.size()) + " icons of " + ToString(typeEquipment));
  return icons[id];
}

}  // namespace Tessel
