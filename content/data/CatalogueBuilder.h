#pragma once

#include <memory>

namespace Tessel {
class DataLuckyWheel;
class DataTexture;
class DataTextureSkin;
}  // namespace Tessel

namespace Content {

// The designers' catalogues. The texture catalogue is, filled from the build's art and sound libraries: the
// coin icons, the praise pictures, the in-level backdrop and every voice table by character and voice set.
class CatalogueBuilder {
 public:
  static std::shared_ptr<const Tessel::DataTexture> Texture();
  // The avatar's items: body sheets, faces, the number, hats, masks and pets with their icons.
  static std::shared_ptr<const Tessel::DataTextureSkin> Skin();
  // The wheel's eight prizes, its spin-bar milestones and the daily video spins.
  static std::shared_ptr<const Tessel::DataLuckyWheel> LuckyWheel();
};

}  // namespace Content
