#include "content/avatar/AvatarArt.h"

#include <algorithm>
#include <memory>

#include "content/Assets.h"

namespace Content {

Engine::ArtLibrary::Parameters AvatarArt::SkinColours(int id) {
  struct Colours {
    const char *skin, *hair, *top, *trim, *sleeve, *pants, *shoes;
  };
  static constexpr std::array<Colours, skinCount> skins{{
      {"#f2c9a0", "#6a3a20", "#e0303a", "#ffffff", "#e0303a", "#3a6ad0", "#2c2c3a"},  // classic
      {"#f6d2b8", "#ff5c9a", "#ff7ab0", "#ffd04a", "#ffb0d0", "#b07aff", "#ffffff"},  // pop star
      {"#c88a5a", "#2c2c3a", "#4ad0a0", "#ffffff", "#4ad0a0", "#ffffff", "#ff5c9a"},  // sporty
      {"#f2c9a0", "#2c2c3a", "#2c2c3a", "#e0303a", "#2c2c3a", "#2c2c3a", "#2c2c3a"},  // ninja
      {"#f6d2b8", "#ffd04a", "#f1f1f6", "#ff7a3a", "#f1f1f6", "#c8c8d8", "#8a8aa0"},  // astronaut
      {"#8a5a3a", "#2c2c3a", "#6a3ab0", "#ffd04a", "#6a3ab0", "#2c2c3a", "#ffd04a"},  // royal
  }};
  const Colours& c = skins[std::clamp(id, 0, skinCount - 1)];
  return {{"skin", c.skin},     {"hair", c.hair},   {"top", c.top},    {"trim", c.trim},
          {"sleeve", c.sleeve}, {"pants", c.pants}, {"shoes", c.shoes}};
}

Engine::SpritePtr AvatarArt::Skin(int id) { return Assets::Sprite(Path("skin"), 100, SkinColours(id)); }

Engine::SpritePtr AvatarArt::Icon(const Engine::SpritePtr& picture, float side, Engine::Rect piece) {
  auto icon = std::make_shared<Engine::Sprite>(*picture);
  icon->region = piece;
  const Engine::Vector2 shown{picture->size.x * piece.width, picture->size.y * piece.height};
  const float fit = side / std::max(shown.x, shown.y);
  icon->size = shown * fit;
  return icon;
}

}  // namespace Content
