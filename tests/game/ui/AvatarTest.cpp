#include <gtest/gtest.h>

#include <cmath>

#include "content/avatar/FigureBuilder.h"
#include "content/data/CatalogueBuilder.h"
#include "content/ui/UiBuild.h"
#include "engine/anim/Animator.h"
#include "engine/core/Random.h"
#include "game/ui/shop/Character.h"
#include "game/ui/shop/Pet.h"
#include "game/ui/shop/ShopSkinChangerSample.h"
#include "game/ui/shop/SkinChangerBlocky.h"
#include "game/ui/shop/Stage.h"
#include "game/ui/shop/StagePosition.h"
#include "tests/game/data/DataTestWorld.h"

namespace Tessel::Testing {
namespace {

using namespace UI::Shop;
using Engine::Vector3;

constexpr float kAvatarFrame = 1 / 60.f;

// Figures of the build's catalogue on a canvas, with or without a stage floor under them.
class AvatarTest : public DataTestWorld {
 protected:
  AvatarTest() {
    Engine::Random::Seed(7);
    data->DataTextureSkin = Content::CatalogueBuilder::Skin();
    Content::FigureBuilder::RegisterTemplates(world);
    canvas = &Content::UiBuild::MakeCanvas("Canvas", nullptr, 0).gameObject();
  }
  Character& Figure(bool isPlayer, Engine::GameObject* parent = nullptr) {
    Character& figure = Content::FigureBuilder::Build("figure", parent ? *parent : *canvas, isPlayer);
    world.Step(kAvatarFrame);
    return figure;
  }
  Engine::GameObject& Floor(Engine::Vector2 wallsX = {-100, 100}) {
    Engine::GameObject& g = Content::UiBuild::MakeBox("stage", *canvas, Content::kCentre, {0, 0}, {0, 0});
    auto& stage = g.AddComponent<Stage>();
    stage.wallsX = wallsX;
    stage.wallsZ = {-100, 100};
    return g;
  }
  // A pet of `owner` standing still until a test lets it go.
  Pet& PetOf(Character& owner) {
    Pet* pet = Pet::Spawn(owner, {0, 0, 0}, 5, 0);
    world.Step(kAvatarFrame);
    pet->CanMove = false;
    return *pet;
  }
  static StagePosition& Spot(Engine::Component& c) { return *c.GetComponent<StagePosition>(); }
  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) world.Step(kAvatarFrame);
  }
  static float Horizontal(Vector3 a, Vector3 b) { return std::hypot(a.x - b.x, a.z - b.z); }

  Engine::GameObject* canvas = nullptr;
};

TEST_F(AvatarTest, ThePlayerWithNothingEquippedWearsHatElevenSkinZeroAndNoMask) {
  SkinChangerBlocky& dresser = *Figure(true).skinCharacter;
  EXPECT_EQ(dresser.TypeHat, 11);
  ASSERT_TRUE(dresser.hat);
  EXPECT_TRUE(dresser.hat->activeSelf());
  EXPECT_EQ(dresser.hat->transform().GetSiblingIndex(), 11) << "hats are the head's children in id order";
  EXPECT_FALSE(dresser.mask);
  EXPECT_EQ(dresser.TypeSkin, 0);
  EXPECT_EQ(dresser.PetId, -1);
}

TEST_F(AvatarTest, ChangesSwapOneHatAndReturnTheMaskToThePool) {
  SkinChangerBlocky& dresser = *Figure(true).skinCharacter;
  dresser.Change(TypeEquipment::Hat, 2);
  dresser.Change(TypeEquipment::Mask, 3);
  Engine::GameObject* worn = dresser.mask.Get();
  ASSERT_TRUE(worn);
  dresser.Change(TypeEquipment::Mask, -1);
  EXPECT_FALSE(dresser.mask);
  EXPECT_FALSE(worn->activeSelf()) << "back in the pool";
  int hatsShown = 0;
  for (const auto& child : dresser.hatTransform->gameObject().children())
    if (child->activeSelf() && child->name.starts_with("hat_")) ++hatsShown;
  EXPECT_EQ(hatsShown, 1);
  dresser.Change(TypeEquipment::Hat, 99);
  EXPECT_EQ(dresser.TypeHat, 11) << "an invalid id is no hat, and the player's no hat is hat 11";
  dresser.Change(TypeEquipment::Skin, 6);
  EXPECT_TRUE(logs.Contains(Engine::LogLevel::Warning, "has invalid id skin 6") || dresser.TypeSkin == 6);
  EXPECT_THROW(dresser.Change(static_cast<TypeEquipment>(9), 0), std::out_of_range);
}

TEST_F(AvatarTest, OtherFiguresAreDressedAtRandomWithinTheOdds) {
  SkinChangerBlocky& dresser = *Figure(false).skinCharacter;
  Character& figure = *dresser.character;
  constexpr int dressings = 1500;
  int hats = 0, masks = 0, pets = 0;
  for (int i = 0; i < dressings; ++i) {
    dresser.Init(figure);
    ASSERT_LT(dresser.TypeSkin, 6);
    if (dresser.TypeHat >= 0) ++hats;
    if (dresser.mask) ++masks;
    if (dresser.pet) ++pets;
  }
  EXPECT_NEAR(hats / double(dressings), 1 / 3.0, 0.04);
  EXPECT_NEAR(masks / double(dressings), 1 / 3.0, 0.04);
  EXPECT_NEAR(pets / double(dressings), 1 / 4.0, 0.04);
}

struct SpeedCase {
  float distance;
  float speed;
};

TEST_F(AvatarTest, APetRunsFasterTheFartherItIsUpToTwenty) {
  Character& owner = Figure(true, &Floor());
  Pet& pet = PetOf(owner);
  for (SpeedCase c : {SpeedCase{3, 3.8f}, SpeedCase{10, 20}, SpeedCase{0, 2}}) {
    Spot(pet).position = Spot(owner).position + Vector3{c.distance, 0, 0};
    EXPECT_FLOAT_EQ(pet.SpeedNow(), c.speed) << c.distance << " units away";
  }
  pet.RemoveOwner();
  EXPECT_FLOAT_EQ(pet.SpeedNow(), 10) << "alone";
}

TEST_F(AvatarTest, AnOwnerBeyondTheLeashCallsThePetBackInTheSameFrame) {
  Character& owner = Figure(true, &Floor());
  Pet& pet = PetOf(owner);
  pet.CanMove = true;
  pet.nextMoveTime = 1e9;  // resting
  Spot(owner).position = {30, 0, 0};
  const Vector3 before = Spot(pet).position;
  Step();
  EXPECT_LT(Horizontal(pet.target, Spot(owner).position), 5 + 1e-3f);
  EXPECT_GE(Horizontal(pet.target, Spot(owner).position), 2 - 1e-3f);
  EXPECT_GT(Spot(pet).position.x, before.x) << "it set off at once";
  EXPECT_FLOAT_EQ(pet.speed, 20);
}

TEST_F(AvatarTest, WithoutAnOwnerAPetWandersWithinItsRadius) {
  Character& owner = Figure(false, &Floor());
  Pet& pet = PetOf(owner);
  pet.RemoveOwner();
  pet.CanMove = true;
  for (int frame = 0; frame < 60 * 20; ++frame) {
    const Vector3 at = Spot(pet).position;
    const Vector3 target = pet.target;
    Step();
    // A new spot, not a bump (which ends the run where the pet stands).
    if (!(pet.target == target) && !(pet.target == Spot(pet).position)) {
      const float d = Horizontal(pet.target, at);
      EXPECT_GE(d, 2 - 1e-3f);
      EXPECT_LE(d, pet.randomRadius + 1e-3f);
    }
  }
  EXPECT_GT(Horizontal(Spot(pet).position, {}), 0.5f) << "it went somewhere";
}

TEST_F(AvatarTest, APetFallsToTheFloorAndStopsAtAWall) {
  Character& owner = Figure(false, &Floor({-3, 3}));
  Pet& pet = PetOf(owner);
  pet.RemoveOwner();
  Spot(owner).position = {0, 0, 50};  // out of the way
  Spot(pet).position = {0, 2, 0};
  pet.target = {50, 0, 0};
  pet.nextMoveTime = 0;
  pet.CanMove = true;
  Step(6);
  EXPECT_NEAR(Spot(pet).position.y, 2 - 6 * 9.81f / 60, 1e-3f) << "falling under gravity";
  Step(60);
  EXPECT_FLOAT_EQ(Spot(pet).position.y, 0) << "on the floor";
  EXPECT_LT(Spot(pet).position.x, 3) << "the wall stopped it";
  EXPECT_FALSE(pet.target == Vector3(50, 0, 0)) << "the bump ended the run";
}

TEST_F(AvatarTest, ThePreviewHoldsItsPetAndShowsOffItsActionOnTime) {
  Engine::GameObject& spot =
      Content::UiBuild::MakeBox("transPets", *canvas, Content::kCentre, {0, 0}, {0, 0});
  Character& preview = Content::FigureBuilder::Build("preview", *canvas, true, &spot);
  data->SetUnlockSkin(TypeEquipment::Pet, 1);
  Step();
  Pet* pet = preview.skinCharacter->pet.Get();
  ASSERT_TRUE(pet);
  EXPECT_FALSE(pet->CanMove);
  EXPECT_EQ(pet->gameObject().parent(), &spot);
  const Vector3 held = Spot(*pet).position;
  Engine::Animator& animator = *pet->animator;
  auto actionAt = [&](float seconds) {
    Step(static_cast<int>(std::lround(seconds / kAvatarFrame)));
    return animator.IsInState("Action");
  };
  EXPECT_FALSE(actionAt(9.8f));
  EXPECT_TRUE(actionAt(0.4f)) << "10 s after the preview appeared";
  EXPECT_FALSE(actionAt(4.0f));
  EXPECT_TRUE(actionAt(1.0f)) << "and every 5 s after";
  EXPECT_TRUE(Spot(*pet).position == held) << "it never moved";
}

}  // namespace
}  // namespace Tessel::Testing
