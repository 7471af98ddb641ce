#pragma once

#include <string>
#include <vector>

#include "content/levels/LevelData.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/render/Sprite.h"
#include "game/data/CatalogueMap.h"
#include "game/data/Types.h"

namespace Engine {
class World;
}

namespace Tessel {
class PrefabStorage;
}

namespace Content {

// The character photos of the win screen, the style-upgrade offer and the photo feed, made from
// the level files: one generic template per level type and background. The plain template
// shows the finished look on the studio backdrop, the character template the upgraded look (or
// the finished one) on the level's photo background. Every offer of the type's step script is a
// choice slot: a make-up offer with one item per colour, any other offer with its layers shown
// (item 0, taken) or not (item 1). A new level file brings its photos with it.
class PhotoBuilder {
 public:
  static constexpr Engine::Vector2 size{640, 640};  // reference pixels
  static constexpr const char* plainBackground = "ui/photo_bg_plain";

  // "Photo/OFFICE/Actor" and "Photo/OFFICE/Normal".
  static std::string TemplateName(Tessel::TypeLevel type, bool characterBackground);

  // The levels the photos are made from: the first readable level file of each type, read once.
  // An unreadable file is logged and left out.
  static const std::vector<LevelData>& Levels();

  static void RegisterTemplates(Engine::World& world);
  // The main scene's template table, filled for every level type with a level file.
  static Tessel::PrefabStorage& BuildStorage();
  // The "before" picture of every level type with a level file.
  static void FillBeforePictures(Tessel::CatalogueMap<Tessel::TypeLevel, Engine::SpritePtr>& pictures);

  // One photo of a level (its root carries the ItemBGActor).
  static Engine::GameObject& Build(const LevelData& level, bool characterBackground,
                                   Engine::GameObject* parent);
  // The character as the level starts, with every problem the tools take away, as one picture.
  static Engine::SpritePtr BeforePicture(const LevelData& level);
};

}  // namespace Content
