#pragma once

#include <string>
#include <vector>

#include "engine/render/Sprite.h"
#include "game/data/Types.h"

namespace Tessel {

// The avatar's appearance. Templates are names in the world's template registry.
class DataTextureSkin {
 public:
  // Item icons by item id, one list per TypeEquipment.
  std::vector<Engine::SpritePtr> skinIcons;
  std::vector<Engine::SpritePtr> maskIcons;
  std::vector<Engine::SpritePtr> hatIcons;
  std::vector<Engine::SpritePtr> petIcons;

  std::vector<Engine::SpritePtr> skinTextures;    // body textures by skin id
  std::vector<Engine::SpritePtr> numberTextures;  // the first is used
  std::vector<Engine::SpritePtr> faceTextures;    // one is drawn at random
  std::string faceRenderer;                       // face mesh template; empty = none

  std::vector<std::string> masks;  // mask templates by id
  std::vector<std::string> Hats;   // hat objects by id (children of the figure's head)
  std::vector<std::string> pets;   // pet templates by id

  // Icon `id` of the list for `typeEquipment`. A value outside TypeEquipment or an id outside
  // the list raises std::out_of_range.
  const Engine::SpritePtr& GetIcon(TypeEquipment typeEquipment, int id) const;

 private:
  const std::vector<Engine::SpritePtr>& IconsOf(TypeEquipment typeEquipment) const;
};

}  // namespace Tessel
