#include "content/levels/prefabs/hair/HairPrefabs.h"

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "content/Assets.h"
#include "content/levels/prefabs/common/LeavingPiece.h"
#include "content/levels/prefabs/common/ToolObject.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scratch/ScratchMask.h"
#include "engine/tween/DesignerTween.h"
#include "game/data/Types.h"
#include "game/level/LevelController.h"
#include "game/tools/common/CheckPoints.h"
#include "game/tools/hair/ActionBrushHair.h"
#include "game/tools/hair/ActionBugspray.h"
#include "game/tools/hair/ActionCutHair.h"
#include "game/tools/hair/ActionMoveHair.h"
#include "game/tools/hair/ActionShampoo.h"
#include "game/tools/hair/ActionWashHair.h"
#include "game/tools/hair/CheckBrushHair.h"
#include "game/tools/hair/CheckItemShampoo.h"
#include "game/tools/hair/CheckWashHair.h"
#include "game/tools/hair/ScissorHair.h"

namespace Content {

using namespace Engine;
using namespace Tessel;

namespace {

constexpr float kGrowSeconds = 0.45f;  // a foam blob or a combed streak growing in
constexpr float kFoamScale = 0.8f;     // foam_blob is 2 × 1.6 units at full size
constexpr float kStreakScale = 1;
constexpr float kBubbleScale = 0.6f;
constexpr float kBugFlight = 2.5f;  // world units a sprayed bug flies off, up and aside
constexpr float kBugFlightSeconds = 0.5f;
constexpr const char* kBodyHair = "#3a2a20";  // knuckle and lip hairs of the close-up parts

// A group on the character whose own frame is the world's. The rinse drifts a blob by setting
// its local position from its world one, so every blob it may rinse hangs in such a group.
GameObject& WorldFrame(const CharacterRig& rig, const std::string& name) {
  GameObject& group = GameObject::Create(name, &rig.Root());
  group.transform().SetPosition({0, 0, 0});
  const Vector3 scale = rig.Root().transform().lossyScale();
  auto inverse = [](float s) { return s != 0 ? 1 / s : 1; };
  group.transform().localScale = {inverse(scale.x), inverse(scale.y), inverse(scale.z)};
  return group;
}

// Where a world point lies in the character art.
Vector2 ArtPoint(const CharacterRig& rig, Vector3 world) {
  const Vector3 local = rig.Root().transform().InverseTransformPoint(world);
  const float half = CharacterRig::kArtUnits / 2;
  return {half + local.x * CharacterRig::kPixelsPerUnit, half - local.y * CharacterRig::kPixelsPerUnit};
}

SpriteRenderer& Blob(const CharacterRig& rig, GameObject& group, const std::string& art, Vector2 at,
                     std::size_t index) {
  SpriteRenderer& sprite = rig.AddLayer(art, &group);
  sprite.gameObject().name = art + " (" + std::to_string(index) + ")";
  sprite.transform().localPosition = rig.WorldPoint(at);  // the group's frame is the world's
  return sprite;
}

// One blob per art point that grows in from nothing when its tween plays (hidden until then);
// each completion is bound to `onDone` of check, as a designer binds it.
std::vector<Ref<DesignerTween>> GrowingBlobs(const CharacterRig& rig, GameObject& group,
                                             const std::string& art, const std::vector<Vector2>& points,
                                             float scale, Component& check, const char* onDone) {
  std::vector<Ref<DesignerTween>> blobs;
  for (std::size_t i = 0; i < points.size(); ++i) {
    SpriteRenderer& sprite = Blob(rig, group, art, points[i], i);
    GameObject& blob = sprite.gameObject();
    blob.transform().localScale = {0, 0, 1};
    blob.SetActive(false);  // hidden first, so the new tween cannot play on enable before it is set up
    auto& grow = blob.AddComponent<DesignerTween>();
    grow.kind = DesignerTween::Kind::Scale;
    grow.endValue = {scale, scale, 1};
    grow.duration = kGrowSeconds;
    grow.ease = Ease::OutBack;
    grow.autoPlay = false;
    ToolObject::Bind(grow.onComplete, check, onDone);
    blobs.emplace_back(&grow);
  }
  return blobs;
}

CheckPoints& PointsOn(const CharacterRig& rig, const ToolEntry& toolEntry, const char* name) {
  if (toolEntry.points.empty()) toolEntry.Fault("no points: give the places the tool must pass");
  return ToolObject::AddCheckPoints(rig, toolEntry, name);
}

ScratchMask& MaskOf(PrefabContext& context, const ToolEntry& toolEntry, std::size_t index) {
  return ToolObject::AddMask(context, toolEntry.layers[index], false, toolEntry.brushSize);
}

// ----- animations -----

AnimatorControllerPtr BottleAnimation() {
  static const AnimatorControllerPtr controller = [] {
    auto squeeze = std::make_shared<AnimationClip>("Squeeze", 0.4f, true);
    squeeze->AddTrack(ToolObject::kArtChild, TrackProperty::ScaleY, {{0, 1}, {0.2f, 0.86f}, {0.4f, 1}});
    squeeze->AddTrack(ToolObject::kArtChild, TrackProperty::ScaleX, {{0, 1}, {0.2f, 1.06f}, {0.4f, 1}});
    auto c = std::make_shared<AnimatorController>();
    c->AddBool("isPlay");
    c->AddState("Idle", nullptr);
    c->AddState("Squeeze", squeeze);
    c->AddTransition("Idle", "Squeeze").If("isPlay");
    c->AddTransition("Squeeze", "Idle").IfNot("isPlay");
    return c;
  }();
  return controller;
}

AnimatorControllerPtr ShowerAnimation() {
  static const AnimatorControllerPtr controller = [] {
    auto off = std::make_shared<AnimationClip>("Off", 0.1f);
    off->AddTrack("Water", TrackProperty::Active, {{0, 0}});
    auto on = std::make_shared<AnimationClip>("On", 0.3f, true);
    on->AddTrack("Water", TrackProperty::Active, {{0, 1}});
    on->AddTrack("Water", TrackProperty::ScaleX, {{0, 1}, {0.15f, 1.08f}, {0.3f, 1}});
    auto c = std::make_shared<AnimatorController>();
    c->AddBool("isStart");
    c->AddState("Off", off);
    c->AddState("On", on);
    c->AddTransition("Off", "On").If("isStart");
    c->AddTransition("On", "Off").IfNot("isStart");
    return c;
  }();
  return controller;
}

// The scissors' blades snap; the tool enables this animator only while it cuts.
AnimatorControllerPtr SnipAnimation() {
  static const AnimatorControllerPtr controller = [] {
    auto snip = std::make_shared<AnimationClip>("Snip", 0.24f, true);
    snip->AddTrack(ToolObject::kArtChild, TrackProperty::RotationZ, {{0, 0}, {0.12f, -12}, {0.24f, 0}});
    auto c = std::make_shared<AnimatorController>();
    c->AddState("Snip", snip);
    return c;
  }();
  return controller;
}

// ----- the tools -----

ActionBase& BuildShampoo(PrefabContext& context, const ToolEntry& entry) {
  const ToolEntry toolEntry = ToolObject::WithTool(entry, "tools/shampoo_bottle");
  if (toolEntry.points.empty()) toolEntry.Fault("no points: give one place per foam blob");
  const TypeShampoo typeShampoo = toolEntry.KindOr(TypeShampoo::HAIR);
  auto& shampoo = ToolObject::Create<ActionShampoo>(context, toolEntry);
  shampoo.typeShampoo = typeShampoo;
  shampoo.numSoundSit = ToolObject::Extra(toolEntry, "numSoundSit", 0);
  shampoo.isCutEarring = ToolObject::Extra(toolEntry, "isCutEarring", false);
  ToolObject::AddAnimator(shampoo, BottleAnimation());

  GameObject& group = WorldFrame(context.rig, "Foam");
  auto& foam = group.AddComponent<CheckItemShampoo>();
  foam.actionShampoo = &shampoo;
  foam.distanceCheck = toolEntry.distanceCheck;
  foam.isInsect = ToolObject::Extra(toolEntry, "isInsect", false);
  foam.CreateBots = GrowingBlobs(
      context.rig, group, ToolObject::Extra<std::string>(toolEntry, "blobArt", "foam_blob"), toolEntry.points,
      ToolObject::Extra(toolEntry, "blobScale", kFoamScale), foam, "CheckFullDone");
  shampoo.checkItemShampoo = &foam;
  return shampoo;
}

// The shampoo whose foam a comb or a shower works on: extra "shampoo" picks one by index, else
// the last one built.
CheckItemShampoo* ShampooFoam(const PrefabContext& context, const ToolEntry& toolEntry) {
  const auto& shampoos = context.controller.actionShampoos;
  if (shampoos.empty()) return nullptr;
  const int index = ToolObject::Extra(toolEntry, "shampoo", static_cast<int>(shampoos.size()) - 1);
  if (index < 0 || index >= static_cast<int>(shampoos.size()))
    toolEntry.Fault("extra 'shampoo' " + std::to_string(index) + " is not a shampoo of this level");
  auto* shampoo = dynamic_cast<ActionShampoo*>(shampoos[index].Get());
  return shampoo ? shampoo->checkItemShampoo.Get() : nullptr;
}

ActionBase& BuildComb(PrefabContext& context, const ToolEntry& entry) {
  const ToolEntry toolEntry = ToolObject::WithTool(entry, "tools/comb");
  CheckItemShampoo* foam = ShampooFoam(context, toolEntry);
  if (!foam) toolEntry.Fault("a comb works the foam of a shampoo; build actionShampoos first");
  // Without places of its own, strand i lies where foam blob i stands.
  std::vector<Vector2> places = toolEntry.points;
  if (places.empty())
    for (const auto& blob : foam->CreateBots)
      if (blob) places.push_back(ArtPoint(context.rig, blob->transform().position()));
  if (places.size() > foam->CreateBots.size())
    toolEntry.Fault(std::to_string(places.size()) + " strands but the shampoo has only " +
                    std::to_string(foam->CreateBots.size()) + " foam blobs; strand i takes blob i");

  auto& comb = ToolObject::Create<ActionBrushHair>(context, toolEntry);
  GameObject& group = WorldFrame(context.rig, "Strands");
  auto& strands = group.AddComponent<CheckBrushHair>();
  strands.checkItemShampoo = foam;
  strands.distanceCheck = toolEntry.distanceCheck;
  strands.CreateBots = GrowingBlobs(
      context.rig, group, ToolObject::Extra<std::string>(toolEntry, "strandArt", "foam_streak"), places,
      ToolObject::Extra(toolEntry, "strandScale", kStreakScale), strands, "CheckFullDone");
  comb.checkBrushHair = &strands;
  return comb;
}

// Each bug sits on the skin until the mist reaches it, then flies off and fades; its flight's end
// counts it.
std::vector<Ref<DesignerTween>> FleeingBugs(const CharacterRig& rig, GameObject& group,
                                            const std::string& art, const std::vector<Vector2>& points,
                                            Component& check) {
  std::vector<Ref<DesignerTween>> bugs;
  for (std::size_t i = 0; i < points.size(); ++i) {
    GameObject& bug = Blob(rig, group, art, points[i], i).gameObject();
    bug.SetActive(false);  // so the new tweens cannot play on enable before they are set up
    const LeavingPiece::Motion flight{.offset = {i % 2 == 0 ? -kBugFlight : kBugFlight, kBugFlight, 0},
                                      .seconds = kBugFlightSeconds,
                                      .ease = Ease::InQuad,
                                      .fadeSeconds = kGrowSeconds};
    DesignerTween& away = LeavingPiece::Add(bug, flight, check);
    bug.SetActive(true);
    bugs.emplace_back(&away);
  }
  return bugs;
}

ActionBase& BuildBugspray(PrefabContext& context, const ToolEntry& entry) {
  const ToolEntry toolEntry = ToolObject::WithTool(entry, "tools/bug_spray");
  toolEntry.NeedPoints();
  toolEntry.NeedLayers(0, 1);
  const std::string art = toolEntry.layers.empty() ? "bug" : toolEntry.layers[0];
  auto& spray = ToolObject::Create<ActionBugspray>(context, toolEntry);
  GameObject& group = WorldFrame(context.rig, "Bugs");
  auto& bugs = group.AddComponent<CheckBrushHair>();
  bugs.distanceCheck = toolEntry.distanceCheck;
  bugs.CreateBots = FleeingBugs(context.rig, group, art, toolEntry.points, bugs);
  spray.checkBrushHair = &bugs;
  return spray;
}

// The lather standing on the hair when the shower comes: the comb's streaks if the hair was
// combed, and the foam of every shampoo the comb did not work (a level may lather twice and
// comb once); extra "shampoo" names the one shampoo whose foam it takes instead.
std::vector<Ref<SpriteRenderer>> Lather(const PrefabContext& context, const ToolEntry& toolEntry) {
  std::vector<Ref<DesignerTween>> tweens;
  const CheckItemShampoo* combed = nullptr;
  if (auto* comb = dynamic_cast<ActionBrushHair*>(context.controller.actionBrushHairs.Get());
      comb && comb->checkBrushHair) {
    tweens = comb->checkBrushHair->CreateBots;
    combed = comb->checkBrushHair->checkItemShampoo.Get();
  }
  std::vector<const CheckItemShampoo*> foams;
  if (toolEntry.Extra("shampoo")) {
    foams.push_back(ShampooFoam(context, toolEntry));
  } else {
    for (const auto& shampoo : context.controller.actionShampoos)
      if (auto* bottle = dynamic_cast<ActionShampoo*>(shampoo.Get()))
        foams.push_back(bottle->checkItemShampoo.Get());
  }
  for (const CheckItemShampoo* foam : foams)
    if (foam && foam != combed && !foam->isInsect)
      tweens.insert(tweens.end(), foam->CreateBots.begin(), foam->CreateBots.end());
  std::vector<Ref<SpriteRenderer>> lather;
  for (const auto& tween : tweens)
    if (tween) lather.emplace_back(tween->GetComponent<SpriteRenderer>());
  return lather;
}

// Falls from the water: a stream out of the shower's spray face, shown while the water runs.
void AddWater(ActionWashHair& shower) {
  GameObject& water = GameObject::Create("Water", &shower.ObjectUpdate->gameObject());
  auto& sprite = water.AddComponent<SpriteRenderer>();
  sprite.sprite = Assets::Sprite("tools/water_spray", ToolObject::kPixelsPerUnit);
  sprite.sortingLayerName = ToolObject::kLayer;
  sprite.sortingOrder = -1;  // behind the shower head
  // The spray's top right corner sits on the spray face; the water falls down and to the left.
  const Vector2 size = sprite.sprite->WorldSize();
  const Vector3 face = shower.tranformCheck->localPosition;
  water.transform().localPosition = face + Vector3{-size.x * 0.35f, -size.y * 0.4f, 0};
  water.SetActive(false);
}

ActionBase& BuildShower(PrefabContext& context, const ToolEntry& entry) {
  const ToolEntry toolEntry = ToolObject::WithTool(entry, "tools/shower_head");
  const TypeWash typeWash = toolEntry.KindOr(TypeWash::HAIR);
  // The lather of the earlier steps is what the water takes away; the entry's own points only
  // count where no lather stands (a rinse that is not after a shampoo).
  std::vector<Ref<SpriteRenderer>> blobs;
  if (ToolObject::Extra(toolEntry, "rinseLather", true)) blobs = Lather(context, toolEntry);
  const std::vector<Vector2> places = blobs.empty() ? toolEntry.points : std::vector<Vector2>{};
  if (blobs.empty() && places.empty())
    toolEntry.Fault("nothing to rinse: no lather of an earlier shampoo and no points of its own");

  auto& shower = ToolObject::Create<ActionWashHair>(context, toolEntry);
  shower.typeWash = typeWash;
  AddWater(shower);
  ToolObject::AddAnimator(shower, ShowerAnimation());
  if (!toolEntry.layers.empty()) shower.scratchMask = &MaskOf(context, toolEntry, 0);
  shower.isNotWashDirty = toolEntry.layers.empty() || ToolObject::Extra(toolEntry, "isNotWashDirty", false);

  GameObject& group = WorldFrame(context.rig, "Rinse");
  auto& rinse = group.AddComponent<CheckWashHair>();
  rinse.distanceCheck = toolEntry.distanceCheck;
  rinse.CreateBots = std::move(blobs);
  const std::string bubble = ToolObject::Extra<std::string>(toolEntry, "blobArt", "foam_bubble");
  const float scale = ToolObject::Extra(toolEntry, "blobScale", kBubbleScale);
  for (std::size_t i = 0; i < places.size(); ++i) {
    SpriteRenderer& blob = Blob(context.rig, group, bubble, places[i], i);
    blob.transform().localScale = {scale, scale, 1};
    rinse.CreateBots.emplace_back(&blob);
  }
  shower.checkWashHair = &rinse;
  return shower;
}

// Hair (or stubble) falling from the blade while it cuts, in the character's colour.
ParticleSystem& FallingHair(const CharacterRig& rig, ActionCutHair& cutter) {
  GameObject& object = GameObject::Create("fxCutHair", &cutter.tranformCheck->gameObject());
  auto& fx = object.AddComponent<ParticleSystem>();
  fx.playOnAwake = false;
  fx.looping = true;
  fx.rateOverTime = cutter.typeCut == TypeCut::SHAVE ? 40 : 24;
  fx.startLifetime = {0.9f, 1.4f};
  fx.startSpeed = {0.4f, 1.2f};
  fx.startSize = cutter.typeCut == TypeCut::SHAVE ? FloatRange{0.08f, 0.14f} : FloatRange{0.22f, 0.36f};
  fx.startRotation = {0, 360};
  fx.angularVelocity = {-200, 200};
  fx.gravityModifier = 0.25f;
  fx.shapeRadius = 0.15f;
  fx.shapeAngle = 70;
  fx.colorOverLifetime.enabled = true;
  fx.sortingLayerName = ToolObject::kLayer;
  fx.sortingOrder = -2;  // over the character, under the blade
  ArtLibrary::Parameters look = rig.Look();
  if (cutter.typeCut == TypeCut::SHAVE && look.contains("hairShade")) look["hair"] = look["hairShade"];
  if (!look.contains("hair")) look["hair"] = kBodyHair;  // a close-up part has no head of hair
  fx.sprite = Assets::Sprite("character/hair_clipping", CharacterRig::kPixelsPerUnit, look);
  return fx;
}

ActionBase& BuildCutter(PrefabContext& context, const ToolEntry& entry) {
  const TypeCut typeCut = entry.KindOr(TypeCut::HAIR);
  const ToolEntry toolEntry =
      ToolObject::WithTool(entry, typeCut == TypeCut::SHAVE ? "tools/razor" : "tools/scissors");
  if (toolEntry.layers.empty()) toolEntry.Fault("no layers: give the hair or stubble to cut");
  if (toolEntry.points.empty()) toolEntry.Fault("no points: give the places the blade must pass");
  auto& cutter = ToolObject::Create<ActionCutHair>(context, toolEntry);
  cutter.typeCut = typeCut;
  cutter.scratchMask =
      &ToolObject::AddStrokedMask(context, cutter, toolEntry.layers[0], false, toolEntry.brushSize);
  cutter.checkPoints = &PointsOn(context.rig, toolEntry, "CutPoints");
  cutter.fxCutHair = &FallingHair(context.rig, cutter);
  if (typeCut == TypeCut::HAIR) ToolObject::AddAnimator(cutter, SnipAnimation()).SetEnabled(false);
  // The blades take touch when their entrance ends, through their relay.
  auto& relay = cutter.ObjectUpdate->gameObject().AddComponent<ScissorHair>();
  relay.actionCutHair = &cutter;
  ToolObject::BindEntrance(cutter, relay, "StartAnim");
  return cutter;
}

ActionBase& BuildHairPiece(PrefabContext& context, const ToolEntry& entry) {
  const ToolEntry toolEntry = ToolObject::WithTool(entry, "tools/hair_piece");
  if (toolEntry.points.empty()) toolEntry.Fault("no points: give the place the piece snaps on");
  auto& piece = ToolObject::Create<ActionMoveHair>(context, toolEntry);
  SpriteRenderer& placed =
      context.rig.AddLayer(toolEntry.layers.empty() ? "hair_piece" : toolEntry.layers[0]);
  placed.gameObject().SetActive(false);
  piece.objOn = &placed.gameObject();
  piece.checkPoints = &PointsOn(context.rig, toolEntry, "PiecePoints");
  ToolObject::SetOffer(piece, toolEntry);
  return piece;
}

}  // namespace

void HairPrefabs::Register() {
  ToolPrefabs::Register("actionShampoos", BuildShampoo);
  ToolPrefabs::Register("actionBrushHairs", BuildComb);
  ToolPrefabs::Register(kBugsprayPrefab, BuildBugspray);
  ToolPrefabs::Register("actionWashHairs", BuildShower);
  ToolPrefabs::Register("actionCutHair", BuildCutter);
  ToolPrefabs::Register("actionMoveHair", BuildHairPiece);
}

}  // namespace Content
