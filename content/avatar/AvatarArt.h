#pragma once

#include <array>
#include <string>
#include <string_view>

#include "engine/core/Math.h"
#include "engine/render/ArtLibrary.h"
#include "engine/render/Sprite.h"

namespace Content {

// The avatar's items in catalogue order (an item id is its index) and the pieces of the body
// sheet that each part of the blocky figure shows.
class AvatarArt {
 public:
  static constexpr std::array<std::string_view, 15> hats{
      "hat_top",    "hat_crown", "hat_cowboy",   "hat_witch",   "hat_party",
      "hat_beanie", "hat_chef",  "hat_bunny",    "hat_viking",  "hat_santa",
      "hat_pirate", "hat_cap",   "hat_graduate", "hat_flowers", "hat_headphones"};
  static constexpr std::array<std::string_view, 6> masks{"mask_sunglasses", "mask_hero",   "mask_medical",
                                                         "mask_clown",      "mask_hearts", "mask_stars"};
  static constexpr std::array<std::string_view, 3> pets{"pet_puppy", "pet_kitten", "pet_bunny"};
  static constexpr std::array<std::string_view, 4> faces{"face_smile", "face_grin", "face_wink",
                                                         "face_surprised"};
  static constexpr int skinCount = 6;
  static constexpr std::string_view faceTemplate = "avatar/Face";

  // Body sheet pieces, 0..1 of the sheet, top-left origin.
  static constexpr Engine::Rect headPiece{0, 0, 0.5f, 0.5f};
  static constexpr Engine::Rect torsoPiece{0.5f, 0, 0.5f, 0.5f};
  static constexpr Engine::Rect armPiece{0, 0.5f, 0.25f, 0.5f};
  static constexpr Engine::Rect legPiece{0.25f, 0.5f, 0.25f, 0.5f};

  // "avatar/hat_top" and the like.
  static std::string Path(std::string_view name) { return "avatar/" + std::string(name); }
  // The colours of body sheet `id`: classic, pop star, sporty, ninja, astronaut, royal.
  static Engine::ArtLibrary::Parameters SkinColours(int id);
  static Engine::SpritePtr Skin(int id);
  // The same picture fitted into a square of `side` pixels (its native size for icons).
  static Engine::SpritePtr Icon(const Engine::SpritePtr& picture, float side,
                                Engine::Rect piece = {0, 0, 1, 1});
};

}  // namespace Content
