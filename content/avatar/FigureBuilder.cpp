#include "content/avatar/FigureBuilder.h"

#include <memory>
#include <string>

#include "content/Assets.h"
#include "content/avatar/AvatarArt.h"
#include "content/ui/UiBuild.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/World.h"
#include "game/ui/shop/BodyRenderer.h"
#include "game/ui/shop/Character.h"
#include "game/ui/shop/CharacterController.h"
#include "game/ui/shop/Pet.h"
#include "game/ui/shop/ShopSkinChangerSample.h"
#include "game/ui/shop/Stage.h"
#include "game/ui/shop/StagePosition.h"

namespace Content {

using Engine::GameObject;
using Engine::Vector2;
using namespace Tessel::UI::Shop;

namespace {

constexpr Vector2 kFeetPivot{0.5f, 0};
constexpr Vector2 kHead{140, 140};
constexpr Vector2 kTorso{180, 180};
constexpr Vector2 kArm{84, 180};
constexpr Vector2 kLeg{88, 180};
constexpr Vector2 kHat{187, 149};  // the art's 150-wide head fitted to the 140-wide head
constexpr float kHatRise = 126;    // puts the hat's band on the top of the head
constexpr Vector2 kPet{140, 114};

// A point to hang parts on.
GameObject& Joint(const char* name, GameObject& parent, Vector2 at) {
  return UiBuild::MakeBox(name, parent, kCentre, at, {0, 0});
}

// A part with one picture per material, each showing `piece` of the texture it is given.
BodyRenderer& Part(const char* name, GameObject& parent, Vector2 at, Vector2 size, Engine::Rect piece,
                   int materials = 1) {
  GameObject& g = UiBuild::MakeBox(name, parent, kCentre, at, size);
  auto& renderer = g.AddComponent<BodyRenderer>();
  renderer.materials.push_back({&g.AddComponent<Engine::UiImage>(), piece});
  for (int i = 1; i < materials; ++i) {
    GameObject& layer = UiBuild::MakeStretched(name + std::string("Layer") + std::to_string(i), g);
    renderer.materials.push_back({&layer.AddComponent<Engine::UiImage>(), piece});
  }
  return renderer;
}

GameObject& BuildFace(GameObject* parent) {
  GameObject& face = UiBuild::MakeBox("Face", *parent, kCentre, {0, 0}, kHead);
  face.AddComponent<BodyRenderer>().materials.push_back({&face.AddComponent<Engine::UiImage>()});
  return face;
}

GameObject& BuildMask(const std::string& art, GameObject* parent) {
  return UiBuild::MakeImage(art, *parent, AvatarArt::Path(art), kCentre, {0, 0}, kHead).gameObject();
}

// Rests with a slow breath, hops while it runs and jumps round once for its action.
Engine::AnimatorControllerPtr PetMoves() {
  using Engine::TrackProperty;
  static const Engine::AnimatorControllerPtr controller = [] {
    auto idle = std::make_shared<Engine::AnimationClip>("PetIdle", 1.2f, true);
    idle->AddTrack("body", TrackProperty::ScaleY, {{0, 1}, {0.6f, 1.05f}, {1.2f, 1}});
    auto run = std::make_shared<Engine::AnimationClip>("PetRun", 0.3f, true);
    run->AddTrack("body", TrackProperty::AnchoredY, {{0, 0}, {0.15f, 22}, {0.3f, 0}});
    run->AddTrack("body", TrackProperty::RotationZ, {{0, 4}, {0.15f, -4}, {0.3f, 4}});
    auto action = std::make_shared<Engine::AnimationClip>("PetAction", 0.8f, false);
    action->AddTrack("body", TrackProperty::AnchoredY, {{0, 0}, {0.4f, 80}, {0.8f, 0}});
    action->AddTrack("body", TrackProperty::RotationZ, {{0, 0}, {0.8f, 360}});
    auto c = std::make_shared<Engine::AnimatorController>();
    c->AddBool("Run").AddTrigger("Action");
    c->AddState("Idle", idle);
    c->AddState("Run", run);
    c->AddState("Action", action);
    c->AddTransition(std::string(Engine::AnimatorController::AnyState), "Action").If("Action");
    c->AddTransition("Action", "Idle").ExitTime(1);
    c->AddTransition("Idle", "Run").If("Run");
    c->AddTransition("Run", "Idle").IfNot("Run");
    return c;
  }();
  return controller;
}

GameObject& BuildPet(const std::string& art, GameObject* parent) {
  GameObject& root = UiBuild::MakeBox(art, *parent, kCentre, {0, 0}, kPet);
  root.tag = "Pet";
  root.rectTransform()->pivot = kFeetPivot;
  GameObject& body =
      UiBuild::MakeImage("body", root, AvatarArt::Path(art), kBottom, {0, 0}, kPet).gameObject();
  body.rectTransform()->pivot = kFeetPivot;
  root.AddComponent<StagePosition>().radius = 0.35f;
  root.AddComponent<CharacterController>();
  root.AddComponent<Engine::Animator>(PetMoves());
  root.AddComponent<Pet>();
  return root;
}

}  // namespace

void FigureBuilder::RegisterTemplates(Engine::World& world) {
  world.templates.Register(std::string(AvatarArt::faceTemplate), BuildFace);
  for (std::string_view mask : AvatarArt::masks)
    world.templates.Register(
        AvatarArt::Path(mask),
        [art = std::string(mask)](GameObject* parent) -> GameObject& { return BuildMask(art, parent); });
  for (std::string_view pet : AvatarArt::pets)
    world.templates.Register(
        AvatarArt::Path(pet),
        [art = std::string(pet)](GameObject* parent) -> GameObject& { return BuildPet(art, parent); });
}

Character& FigureBuilder::Build(const char* name, GameObject& parent, bool isPlayer, GameObject* petSpot) {
  Engine::World::BuildScope scope(Engine::World::Current());
  GameObject& root = UiBuild::MakeBox(name, parent, kCentre, {0, 0}, {300, figureHeight});
  root.rectTransform()->pivot = kFeetPivot;
  GameObject& model = UiBuild::MakeBox("Model", root, kBottom, {0, 0}, {0, 0});
  GameObject& armature = Joint("Armature", model, {0, 0});
  GameObject& hips = Joint("body_d", armature, {0, kLeg.y});
  BodyRenderer& legL = Part("legL", hips, {-kLeg.x / 2, -kLeg.y / 2}, kLeg, AvatarArt::legPiece);
  BodyRenderer& legR = Part("legR", hips, {kLeg.x / 2, -kLeg.y / 2}, kLeg, AvatarArt::legPiece);
  GameObject& chest = Joint("body_u", hips, {0, kTorso.y / 2});
  BodyRenderer& torso = Part("torso", chest, {0, 0}, kTorso, AvatarArt::torsoPiece, 2);
  const float armX = (kTorso.x + kArm.x) / 2;
  BodyRenderer& armL = Part("armL", chest, {-armX, 0}, kArm, AvatarArt::armPiece);
  BodyRenderer& armR = Part("armR", chest, {armX, 0}, kArm, AvatarArt::armPiece);
  GameObject& neck = Joint("neck", chest, {0, kTorso.y / 2});
  GameObject& headBox = UiBuild::MakeBox("head", neck, kCentre, {0, kHead.y / 2}, kHead);
  auto& head = headBox.AddComponent<BodyRenderer>();
  head.materials.push_back({&headBox.AddComponent<Engine::UiImage>(), AvatarArt::headPiece});
  // The hats are the head's children in hat-id order, all hidden until one is worn.
  for (std::string_view hat : AvatarArt::hats)
    UiBuild::MakeImage(std::string(hat), headBox, AvatarArt::Path(hat), kCentre, {0, kHatRise}, kHat)
        .gameObject()
        .SetActive(false);

  ShopSkinChangerSample* preview = petSpot ? &root.AddComponent<ShopSkinChangerSample>() : nullptr;
  SkinChangerBlocky& dresser = preview ? *preview : root.AddComponent<SkinChangerBlocky>();
  if (preview) preview->transPets = &petSpot->transform();
  // The torso first: it carries the number.
  dresser.renderers = {&torso, &head, &armL, &armR, &legL, &legR};
  dresser.petOffset = {1.6f, 0, -0.4f};
  auto& spot = root.AddComponent<StagePosition>();
  spot.radius = 0.9f;
  auto& figure = root.AddComponent<Character>();
  figure.IsPlayer = isPlayer;
  return figure;
}

Stage& FigureBuilder::BuildStage(GameObject& lobby) {
  // The floor line is just above the play button.
  GameObject& floor = UiBuild::MakeBox("stage", lobby, kBottom, {0, 700}, {0, 0});
  auto& stage = floor.AddComponent<Stage>();
  stage.wallsX = {-4, 4};
  stage.wallsZ = {-0.6f, 4};
  struct Place {
    const char* name;
    Engine::Vector3 at;
    bool isPlayer;
  };
  for (const Place& place : {Place{"figureLeft", {-2.6f, 0, 3}, false},
                             Place{"figureRight", {2.6f, 0, 3}, false}, Place{"avatar", {0, 0, 0}, true}}) {
    Character& figure = Build(place.name, floor, place.isPlayer);
    auto* spot = figure.GetComponent<StagePosition>();
    spot->position = place.at;
    spot->size = place.isPlayer ? 0.9f : 0.75f;
  }
  stage.Arrange();
  return stage;
}

}  // namespace Content
