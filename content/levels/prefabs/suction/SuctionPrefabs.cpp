#include "content/levels/prefabs/suction/SuctionPrefabs.h"

#include <memory>
#include <string>
#include <vector>

#include "content/Assets.h"
#include "content/levels/prefabs/ToolPrefabs.h"
#include "content/levels/prefabs/common/LeavingPiece.h"
#include "content/levels/prefabs/common/ToolObject.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/DesignerTween.h"
#include "game/tools/suction/ActionPokeDirt.h"
#include "game/tools/suction/ActionSuck.h"
#include "game/tools/suction/ActionWax.h"
#include "game/tools/suction/AnimWax.h"
#include "game/tools/suction/CheckItemPoke.h"
#include "game/tools/suction/CheckSuck.h"
#include "game/tools/suction/CheckWax.h"

namespace Content {

using namespace Engine;
using namespace Tessel;

namespace {

constexpr int kMostPieces = 20;
constexpr float kPieceSeconds = 0.5f;  // a jabbed-out piece drops off the spot
constexpr float kPieceFadeSeconds = 0.4f;
constexpr float kTearSeconds = 0.5f;
constexpr float kStripScale = 0.55f;  // the 400 px strip picture on the skin
constexpr const char* kArt = "Art";
constexpr const char* kStripArt = "tools/wax_strip";

// The character art of the pieces a step places: its default, or the entry's one layer.
std::string PieceArt(const ToolEntry& toolEntry, const char* fallback) {
  toolEntry.NeedLayers(0, 1);
  return toolEntry.layers.empty() ? fallback : toolEntry.layers[0];
}

// A group on the character in its frame, so pieces stay on the skin wherever it stands.
GameObject& Group(const CharacterRig& rig, const std::string& name) {
  return GameObject::Create(name, &rig.Root());
}

// ----- suction -----

ActionBase& BuildSuck(PrefabContext& context, const ToolEntry& entry) {
  const ToolEntry toolEntry = ToolObject::WithTool(entry, "tools/suction_tube");
  toolEntry.NeedPoints();
  const std::string art = PieceArt(toolEntry, "suction_bit");
  const bool isInsect = toolEntry.ExtraBool("isInsect", false);
  auto& pipe = ToolObject::Create<ActionSuck>(context, toolEntry);
  GameObject& group = Group(context.rig, "Bits");
  auto& bits = group.AddComponent<CheckSuck>();
  bits.actionSuck = &pipe;
  bits.distanceCheck = toolEntry.distanceCheck;
  bits.isInsect = isInsect;
  for (std::size_t i = 0; i < toolEntry.points.size(); ++i)
    bits.CreateBots.emplace_back(
        &ToolObject::AddPiece(context.rig, group, art, toolEntry.points[i], i).transform());
  pipe.checkSuck = &bits;
  return pipe;
}

// ----- poker -----

int PieceCount(const ToolEntry& toolEntry) {
  const nlohmann::json* pieces = toolEntry.Extra("pieces");
  if (!pieces) return 3;
  if (!pieces->is_number_integer() || pieces->get<int>() < 1 || pieces->get<int>() > kMostPieces)
    toolEntry.Fault("extra 'pieces' is a whole number from 1 to " + std::to_string(kMostPieces));
  return pieces->get<int>();
}

// One piece stuck in the spot: a jab plays its drop off the spot, and the fade after it.
DesignerTween& JabbedPiece(SpriteRenderer& sprite, int index, CheckItemPoke& spot) {
  const LeavingPiece::Motion drop{
      .offset = {0.5f + 0.12f * static_cast<float>(index % 3), -0.7f - 0.1f * static_cast<float>(index), 0},
      .seconds = kPieceSeconds,
      .ease = Ease::OutBack,
      .fadeSeconds = kPieceFadeSeconds,
      .hideWhenFaded = true};
  return LeavingPiece::Add(sprite.gameObject(), drop, spot);
}

ActionBase& BuildPoker(PrefabContext& context, const ToolEntry& entry) {
  const ToolEntry toolEntry = ToolObject::WithTool(entry, "tools/poker");
  if (toolEntry.points.size() != 1) toolEntry.Fault("needs exactly one point in 'points': the spot to jab");
  const std::string art = PieceArt(toolEntry, "poke_dirt");
  const int count = PieceCount(toolEntry);
  auto& poker = ToolObject::Create<ActionPokeDirt>(context, toolEntry);
  GameObject& group = Group(context.rig, "Pieces");
  auto& spot = group.AddComponent<CheckItemPoke>();
  spot.actionPokeDirt = &poker;
  spot.pointCheck = &context.rig.AddPoint("Spot", toolEntry.points[0], &group);
  // The pieces sit packed in the spot, the first jabbed out on top.
  for (int i = count - 1; i >= 0; --i) {
    const Vector2 at =
        toolEntry.points[0] + Vector2{static_cast<float>((i % 3) - 1) * 6, static_cast<float>(i) * 4};
    SpriteRenderer& sprite = ToolObject::AddPiece(context.rig, group, art, at, static_cast<std::size_t>(i));
    sprite.sortingOrder += count - i;
    spot.CreateBots.emplace(spot.CreateBots.begin(), &JabbedPiece(sprite, i, spot));
  }
  poker.checkItemPoke = &spot;
  return poker;
}

// ----- wax -----

// A strip waits on the skin; "isStart" tears it off: it peels up, flies off and fades, and its
// last event takes it away.
AnimatorControllerPtr TearAnimation() {
  static const AnimatorControllerPtr controller = [] {
    auto tear = std::make_shared<AnimationClip>("Tear", kTearSeconds);
    tear->AddTrack(kArt, TrackProperty::RotationZ, {{0, 0}, {0.15f, 18}, {kTearSeconds, 55}});
    tear->AddTrack(kArt, TrackProperty::PositionX, {{0, 0}, {0.15f, 0.1f}, {kTearSeconds, 1.4f}});
    tear->AddTrack(kArt, TrackProperty::PositionY, {{0, 0}, {0.15f, 0.25f}, {kTearSeconds, 1.1f}});
    tear->AddTrack(kArt, TrackProperty::ColorA, {{0, 1}, {0.3f, 1}, {kTearSeconds, 0}});
    tear->AddEvent(kTearSeconds, "EndAnim");
    auto c = std::make_shared<AnimatorController>();
    c->AddBool("isStart");
    c->AddState("Laid", nullptr);
    c->AddState("Tear", tear);
    c->AddTransition("Laid", "Tear").If("isStart");
    return c;
  }();
  return controller;
}

// Over the hair, like the other pieces laid on the character.
int StripOrder() { return CharacterRig::OrderOf("foam_blob") + 1; }

// One strip at an art point: its animator and AnimWax on the strip, the picture under it.
Animator& Strip(GameObject& strips, Vector2 at, std::size_t index) {
  GameObject& strip = GameObject::Create("wax_strip (" + std::to_string(index) + ")", &strips);
  strip.transform().localPosition = CharacterRig::LocalPoint(at);
  auto& picture = GameObject::Create(kArt, &strip).AddComponent<SpriteRenderer>();
  picture.sprite = Assets::Sprite(kStripArt, ToolObject::kPixelsPerUnit);
  picture.sortingLayerName = CharacterRig::kLayer;
  picture.sortingOrder = StripOrder();
  picture.transform().localScale = {kStripScale, kStripScale, 1};
  strip.AddComponent<AnimWax>();
  auto& animator = strip.AddComponent<Animator>();
  animator.SetController(TearAnimation());
  return animator;
}

// The hint: a dashed ring round every strip's touch point.
GameObject& Hint(const CharacterRig& rig, const ToolEntry& toolEntry) {
  GameObject& hint = Group(rig, "Tut");
  for (std::size_t i = 0; i < toolEntry.points.size(); ++i)
    ToolObject::AddPiece(rig, hint, "pull_mark", toolEntry.points[i], i).sortingOrder = StripOrder() + 1;
  hint.SetActive(false);
  return hint;
}

ActionBase& BuildWax(PrefabContext& context, const ToolEntry& entry) {
  const ToolEntry toolEntry = ToolObject::WithTool(entry, kStripArt);
  toolEntry.NeedPoints();
  auto& wax = ToolObject::Create<ActionWax>(context, toolEntry);
  for (const std::string& layer : toolEntry.layers)
    wax.ObjObjectOff.emplace_back(&context.rig.AddLayer(layer).gameObject());
  wax.Tut = &Hint(context.rig, toolEntry);

  GameObject& strips = Group(context.rig, "NewWax");
  auto& checks = strips.AddComponent<CheckWax>();
  checks.distanceCheck = toolEntry.distanceCheck;
  for (std::size_t i = 0; i < toolEntry.points.size(); ++i) {
    Animator& strip = Strip(strips, toolEntry.points[i], i);
    checks.CreateBots.emplace_back(&strip);
    checks.objChecks.emplace_back(&strip.transform());
  }
  strips.SetActive(false);
  wax.NewWax = &strips;
  wax.checkWaxs = &checks;
  return wax;
}

}  // namespace

void SuctionPrefabs::Register() {
  ToolPrefabs::Register("actionSuck", BuildSuck);
  ToolPrefabs::Register("actionPokeDirt", BuildPoker);
  ToolPrefabs::Register("actionWax", BuildWax);
}

}  // namespace Content
