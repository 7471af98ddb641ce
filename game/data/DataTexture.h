#pragma once

#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/render/Sprite.h"
#include "game/data/CatalogueMap.h"
#include "game/data/Types.h"

namespace Tessel {

// The designers' pictures and voice lines, reached through PlayerDataManager::DataTexture.
// Clips belong to the build's clip library, which outlives every scene.
class DataTexture {
 public:
  using Clip = const Engine::AudioClip*;

  Engine::SpritePtr IconCoin;            // a wheel milestone whose item is already owned
  Engine::SpritePtr IconCoinLuckyWheel;  // the wheel's coin slot
  CatalogueMap<TypeLevel, Engine::SpritePtr> IconLevelMakeUp{"IconLevelMakeUp"};
  CatalogueMap<TypeLevel, Clip> AudioActor{"AudioActor"};
  CatalogueMap<TypeSex, Clip> AudioUhOh{"AudioUhOh"};
  CatalogueMap<TypeSex, std::vector<Clip>> AudioOuch{"AudioOuch"};
  CatalogueMap<TypeSex, std::vector<Clip>> AudioCamThan{"AudioCamThan"};
  CatalogueMap<TypeSex, std::vector<Clip>> AudioHappy1{"AudioHappy1"};
  CatalogueMap<TypeSex, std::vector<Clip>> AudioHappy2{"AudioHappy2"};
  std::vector<Engine::SpritePtr> spriteCamThan;  // the three praise pictures, index 0 to 2
  Engine::SpritePtr imgBGInGame;                 // the top bar's background while a level is played
};

}  // namespace Tessel
