#include "content/data/CatalogueBuilder.h"

#include <string>

#include "content/Assets.h"
#include "content/ui/PhotoBuilder.h"
#include "game/data/DataTexture.h"
#include "game/data/Types.h"

namespace Content {

using namespace Tessel;

namespace {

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
  // Praise 0, 1 and 2, each with its word, as the voice lines say them.
  for (const char* praise : {"ui/praise_wow", "ui/praise_great", "ui/praise_amazing"})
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

}  // namespace Content
