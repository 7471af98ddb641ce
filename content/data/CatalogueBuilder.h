#pragma once

#include <memory>

namespace Tessel {
class DataTexture;
}

namespace Content {

// The designers' texture catalogue, filled from the build's art and sound libraries: the coin
// icons, the praise pictures, the in-level backdrop and every voice table by character and
// voice set.
class CatalogueBuilder {
 public:
  static std::shared_ptr<const Tessel::DataTexture> Texture();
};

}  // namespace Content
