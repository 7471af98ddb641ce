#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "game/data/CatalogueError.h"
#include "game/data/CatalogueMap.h"
#include "game/data/DataLuckyWheel.h"
#include "game/data/DataTexture.h"
#include "game/data/DataTextureSkin.h"
#include "game/data/PrefabStorage.h"
#include "tests/game/data/DataTestWorld.h"

namespace Tessel::Testing {
namespace {

using Engine::LogLevel;

Engine::SpritePtr Picture(const std::string& name) {
  auto sprite = std::make_shared<Engine::Sprite>();
  sprite->name = name;
  return sprite;
}

std::string ErrorText(const std::function<void()>& lookup) {
  try {
    lookup();
  } catch (const CatalogueError& e) {
    return e.what();
  }
  return "<no CatalogueError>";
}

TEST(CatalogueMapTest, AnEmptySlotRaisesAnErrorNamingTheValueAndTheTable) {
  DataTexture texture;
  const auto cat = Picture("cat");
  texture.IconLevelMakeUp.Set(TypeLevel::CAT, cat);
  texture.IconLevelMakeUp.Set(TypeLevel::NOVA, nullptr);
  texture.AudioOuch.Set(TypeSex::GIRL, {});

  EXPECT_EQ(texture.IconLevelMakeUp.Get(TypeLevel::CAT), cat);
  EXPECT_EQ(texture.IconLevelMakeUp[TypeLevel::CAT], cat);
  EXPECT_EQ(ErrorText([&] { texture.IconLevelMakeUp.Get(TypeLevel::OFFICE); }),
            "Value of type OFFICE has not been assigned to IconLevelMakeUp");
  EXPECT_EQ(ErrorText([&] { texture.IconLevelMakeUp.Get(TypeLevel::NOVA); }),
            "Value of type NOVA has not been assigned to IconLevelMakeUp")
      << "a slot holding no picture is as empty as a missing one";
  EXPECT_EQ(ErrorText([&] { texture.AudioActor.Get(TypeLevel::SANTA); }),
            "Value of type SANTA has not been assigned to AudioActor");
  EXPECT_EQ(ErrorText([&] { texture.AudioOuch.Get(TypeSex::GIRL); }),
            "Value of type GIRL has not been assigned to AudioOuch");
  EXPECT_THROW(texture.AudioUhOh.Get(TypeSex::CAT), std::out_of_range) << "an out-of-range error";
}

TEST(DataTextureSkinTest, IconsComeFromTheListOfTheirType) {
  DataTextureSkin skin;
  skin.maskIcons = {Picture("mask0"), Picture("mask1")};
  skin.hatIcons = {Picture("hat0"), Picture("hat1")};
  skin.skinIcons = {Picture("skin0"), Picture("skin1")};
  skin.petIcons = {Picture("pet0"), Picture("pet1")};
  const std::array<std::pair<TypeEquipment, const char*>, 4> rows{{
      {TypeEquipment::Mask, "mask1"},
      {TypeEquipment::Hat, "hat1"},
      {TypeEquipment::Skin, "skin1"},
      {TypeEquipment::Pet, "pet1"},
  }};
  for (const auto& [type, expected] : rows) EXPECT_EQ(skin.GetIcon(type, 1)->name, expected);
}

TEST(DataTextureSkinTest, AnUnknownTypeOrAnIdOutsideTheListIsOutOfRange) {
  DataTextureSkin skin;
  skin.hatIcons = {Picture("hat0")};
  try {
    skin.GetIcon(static_cast<TypeEquipment>(7), 0);
    ADD_FAILURE() << "no exception";
  } catch (const std::out_of_range& e) {
    EXPECT_NE(std::string(e.what()).find("typeEquipment"), std::string::npos) << e.what();
  }
  for (int id : {1, -1, 100}) EXPECT_THROW(skin.GetIcon(TypeEquipment::Hat, id), std::out_of_range) << id;
  EXPECT_THROW(skin.GetIcon(TypeEquipment::Pet, 0), std::out_of_range) << "an empty list";
}

TEST(DataLuckyWheelTest, TheResultIsDrawnUniformlyOverTheSlots) {
  DataLuckyWheel wheel;
  wheel.ListDataRewrds.resize(8);
  Engine::Random::Seed(7);
  std::array<int, 8> counts{};
  constexpr int draws = 8000;
  for (int i = 0; i < draws; ++i) {
    const int slot = wheel.GetIdLuckyWheel();
    ASSERT_GE(slot, 0);
    ASSERT_LT(slot, 8);
    ++counts[slot];
  }
  // 1000 expected per slot; a standard deviation is about 30.
  for (int slot = 0; slot < 8; ++slot) EXPECT_NEAR(counts[slot], draws / 8, 150) << slot;
}

TEST(DataLuckyWheelTest, AWheelWithoutSlotsGivesNoSlot) {
  LogCapture logs;
  Engine::Log::SetEnabled(true);
  DataLuckyWheel wheel;
  EXPECT_EQ(wheel.GetIdLuckyWheel(), -1);
  EXPECT_TRUE(logs.Contains(LogLevel::Error, "no slots"));
}

class PrefabStorageTest : public ::testing::Test {
 protected:
  PrefabStorage& Make(const std::string& name) {
    return Engine::GameObject::Create(name).AddComponent<PrefabStorage>();
  }
  LogCapture logs;
  Engine::World world;
};

TEST_F(PrefabStorageTest, AStorageMakesItselfTheInstanceAndClearsItWhenDestroyed) {
  EXPECT_EQ(PrefabStorage::Instance(), nullptr);
  PrefabStorage& storage = Make("PrefabStorage");
  EXPECT_EQ(PrefabStorage::Instance(), &storage);
  world.Destroy(&storage.gameObject());
  world.Step(1 / 60.f);
  EXPECT_EQ(PrefabStorage::Instance(), nullptr);
}

TEST_F(PrefabStorageTest, ExtraStoragesAreRemovedWhenTheInstanceIsLookedUp) {
  Engine::Log::SetEnabled(true);
  PrefabStorage& first = Make("first");
  Make("second");
  PrefabStorage& third = Make("third");
  world.Destroy(&third.gameObject());  // the instance goes with it, two storages remain
  world.Step(1 / 60.f);

  EXPECT_EQ(PrefabStorage::Instance(), &first);
  EXPECT_TRUE(logs.Contains(LogLevel::Warning, "There shouldn't be more than one PrefabStorage!"));
  world.Step(1 / 60.f);
  EXPECT_EQ(world.FindObjectsOfType<PrefabStorage>().size(), 1u);
}

TEST_F(PrefabStorageTest, PhotoTemplatesAreLookedUpByCharacter) {
  PrefabStorage& storage = Make("PrefabStorage");
  storage.itemBgActor.Set(TypeLevel::BRIDE, "photo/bride_actor");
  EXPECT_EQ(storage.itemBgActor.Get(TypeLevel::BRIDE), "photo/bride_actor");
  EXPECT_EQ(ErrorText([&] { storage.itemBgNormal.Get(TypeLevel::BRIDE); }),
            "Value of type BRIDE has not been assigned to itemBgNormal");
}

TEST(TypesTest, ValueNamesFormKeysAndLogLines) {
  EXPECT_EQ(ToString(TypeEquipment::Mask), "Mask");
  EXPECT_EQ(ToString(TypeEquipment::Hat), "Hat");
  EXPECT_EQ(ToString(TypeEquipment::Skin), "Skin");
  EXPECT_EQ(ToString(TypeEquipment::Pet), "Pet");
  EXPECT_EQ(ToString(TypeLevel::GZ_SPIDER), "GZ_SPIDER");
  EXPECT_EQ(static_cast<int>(TypeLevel::GZ_SPIDER), 38);
  EXPECT_EQ(ToString(TypeGift::PET), "PET");
  EXPECT_EQ(ToString(static_cast<TypeGift>(3)), "3") << "an unused value is written as its number";
  EXPECT_EQ(ToString(static_cast<TypeLevel>(99)), "99");
  // Every character's name reads back as the same value.
  for (int i = 0; i < EnumCount<TypeLevel>(); ++i)
    EXPECT_EQ(ParseEnum<TypeLevel>(ToString(static_cast<TypeLevel>(i))), static_cast<TypeLevel>(i)) << i;
  EXPECT_EQ(EnumCount<TypeLevel>(), 39);
  EXPECT_EQ(ParseEnum<TypeLevel>("office"), std::nullopt) << "names are exact";
  EXPECT_EQ(ParseEnum<TypeGift>(""), std::nullopt);
}

}  // namespace
}  // namespace Tessel::Testing
