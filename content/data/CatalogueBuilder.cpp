#include "content/data/CatalogueBuilder.h"

#include <string>

#include "content/Assets.h"
#include "content/avatar/AvatarArt.h"
#include "content/ui/InGameBuilder.h"
#include "content/ui/PhotoBuilder.h"
#include "game/data/DataLuckyWheel.h"
#include "game/data/DataTexture.h"
#include "game/data/DataTextureSkin.h"
#include "game/data/Types.h"

namespace Content {

using namespace Tessel;

namespace {

constexpr float kIconSide = 110;

// The item's art, and its icon, for each name.
template <size_t N>
void FillItems(const std::array<std::string_view, N>& names, std::vector<std::string>& templates,
               std::vector<Engine::SpritePtr>& icons) {
  for (std::string_view name : names) {
    templates.push_back(AvatarArt::Path(name));
    icons.push_back(AvatarArt::Icon(Assets::Sprite(AvatarArt::Path(name)), kIconSide));
  }
}

template <class Key, class Fill>
void ForEach(Fill fill) {
  for (int i = 0; i < EnumCount<Key>(); ++i) fill(static_cast<Key>(i), ToString(static_cast<Key>(i)));
}

}  // namespace

std::shared_ptr<const DataTexture> CatalogueBuilder::Texture() {
  auto data = std::make_shared<DataTexture>();
  data->IconCoin = Assets::Sprite("ui/icon_coin");
  data->IconCoinLuckyWheel = Assets::Sprite("ui/icon_coin");
  data->imgBGInGame = Assets::Sprite("ui/bg_salon", 96);
  for (const char* praise : InGameBuilder::praisePictures)
    data->spriteCamThan.push_back(Assets::Sprite(praise));
  PhotoBuilder::FillBeforePictures(data->IconLevelMakeUp);

  const auto& sounds = Assets::Sounds();
  ForEach<TypeLevel>([&](TypeLevel type, const std::string& name) {
    if (const auto* clip = sounds.Find("AudioActor_" + name)) data->AudioActor.Set(type, clip);
  });
  ForEach<TypeSex>([&](TypeSex sex, const std::string& name) {
    if (const auto* clip = sounds.Find("AudioUhOh_" + name)) data->AudioUhOh.Set(sex, clip);
    data->AudioOuch.Set(sex, sounds.FindList("AudioOuch_" + name));
    data->AudioCamThan.Set(sex, sounds.FindList("AudioCamThan_" + name));
    data->AudioHappy1.Set(sex, sounds.FindList("AudioHappy1_" + name));
    data->AudioHappy2.Set(sex, sounds.FindList("AudioHappy2_" + name));
  });
  return data;
}

std::shared_ptr<const DataTextureSkin> CatalogueBuilder::Skin() {
  auto data = std::make_shared<DataTextureSkin>();
  for (int id = 0; id < AvatarArt::skinCount; ++id) {
    data->skinTextures.push_back(AvatarArt::Skin(id));
    // A skin's icon is its top.
    data->skinIcons.push_back(AvatarArt::Icon(data->skinTextures.back(), kIconSide, AvatarArt::torsoPiece));
  }
  data->numberTextures.push_back(Assets::Sprite(AvatarArt::Path("number")));
  for (std::string_view face : AvatarArt::faces)
    data->faceTextures.push_back(Assets::Sprite(AvatarArt::Path(face)));
  data->faceRenderer = std::string(AvatarArt::faceTemplate);
  FillItems(AvatarArt::hats, data->Hats, data->hatIcons);
  FillItems(AvatarArt::masks, data->masks, data->maskIcons);
  FillItems(AvatarArt::pets, data->pets, data->petIcons);
  return data;
}

std::shared_ptr<const DataLuckyWheel> CatalogueBuilder::LuckyWheel() {
  auto data = std::make_shared<DataLuckyWheel>();
  data->NumberSpinDaily = 5;
  // Slot order is clockwise from the top of the wheel's face.
  data->ListDataRewrds = {
      {TypeGift::GOLD, 0, 100, 0}, {TypeGift::HAT, 1, 0, 150},   // the crown
      {TypeGift::SKIN, 2, 0, 200},                               // sporty
      {TypeGift::GOLD, 0, 250, 0}, {TypeGift::PET, 0, 0, 300},   // the puppy
      {TypeGift::HAT, 4, 0, 150},                                // the party cone
      {TypeGift::GOLD, 0, 50, 0},  {TypeGift::SKIN, 1, 0, 200},  // pop star
  };
  data->ListDataReceiveFrees = {
      {TypeEquipment::Mask, 0, 2, 100},  // sunglasses
      {TypeEquipment::Hat, 7, 5, 100},   // bunny ears
      {TypeEquipment::Pet, 1, 10, 300},  // the kitten
  };
  return data;
}

}  // namespace Content
