#pragma once

namespace Engine {
class GameObject;
}
namespace Tessel {
class DataTextureSkin;
}
namespace Tessel::UI::Shop {
class ShopCharacter;
}

namespace Content {

// The avatar screen: the preview avatar with its pet's display spot, four tabs (hats, skins,
// masks, pets) over pages of item cells that scroll a page at a time, and the page dots.
// btnClose closes it.
class ShopCharacterBuilder {
 public:
  // One cell per item of the skin catalogue.
  static Tessel::UI::Shop::ShopCharacter& Build(Engine::GameObject& parent,
                                                const Tessel::DataTextureSkin& skins);
};

}  // namespace Content
