/*
 * Builds the tools that paint a face mask and the pad that wipes it off, and registers a builder
 * for each of the three level fields. Both brushes come from one template, which lays a scratch
 * mask on the character and leaves it in the action. The full version then adds props that drop
 * onto the face, rest with a looping snore and lift off again, each tween's end calling back into
 * the action. The pad makes no mask of its own: it takes the one held by a painting action already
 * on the controller, so that step has to be built first. Entry checks come before the tool is
 * created.
 */
#include "content/levels/prefabs/masks/MaskPrefabs.h"

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "content/Assets.h"
#include "content/levels/prefabs/ToolPrefabs.h"
#include "content/levels/prefabs/common/ToolObject.h"
#include "content/levels/prefabs/common/ToolWork.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scratch/ScratchMask.h"
#include "engine/tween/DesignerTween.h"
#include "game/level/LevelController.h"
#include "game/tools/common/EventSoundCheck.h"
#include "game/tools/masks/ActionCleanMask.h"
#include "game/tools/masks/ActionMask.h"
#include "game/tools/masks/ActionMaskOnly.h"
#include "game/tools/masks/EventAnimMask.h"

namespace Content {

using namespace Engine;
using Tessel::ActionBase;
using Tessel::ActionMaskOnly;

namespace {

constexpr const char* kBrush = "tools/mask_brush";
constexpr const char* kPad = "tools/cotton_pad";
constexpr const char* kClay = "mask_clay";
constexpr const char* kSheet = "mask_sheet";
constexpr const char* kClayColour = "#8fd27a";
constexpr const char* kSheetColour = "#f4f1ec";
constexpr const char* kZzz = "mask_zzz";
// kZzz is shared with RestStates, which animates that layer by its name.
const std::vector<std::string> kProps{"mask_cucumbers", kZzz};

constexpr float kDipSeconds = 0.6f;     // the brush dabs into its clay before it paints
constexpr float kSettleSeconds = 0.6f;  // the props drop onto the face
constexpr float kLiftSeconds = 0.5f;    // and lift off it
// One distance serves both tweens, so the props leave to the same height they came from.
constexpr float kPropsDrop = 3;         // world units above their place they drop from and lift to
constexpr float kSnoreSeconds = 1.6f;   // one breath of the relaxing character

// A list of character layer names in extra, or fallback when it is absent.
std::vector<std::string> LayerNames(const ToolEntry& toolEntry, const char* key,
                                    const std::vector<std::string>& fallback) {
  const nlohmann::json* names = toolEntry.Extra(key);
  // Only an absent key gives the fallback. An empty list stays empty, which is how an entry can
  // ask for no layers at all; BuildMask refuses that for its props.
  if (!names) return fallback;
  const std::string fault = std::string("extra '") + key + "' is a list of character layer names";
  if (!names->is_array()) toolEntry.Fault(fault);
  std::vector<std::string> found;
  for (const auto& name : *names) {
    if (!name.is_string()) toolEntry.Fault(fault);
    found.push_back(name.get<std::string>());
  }
  return found;
}

// The character's layers (built by the level or by an earlier tool) that the mask treats.
std::vector<Ref<GameObject>> Covered(const PrefabContext& context, const ToolEntry& toolEntry) {
  std::vector<Ref<GameObject>> covered;
  for (const std::string& name : LayerNames(toolEntry, "covers", {})) {
    // The search runs while the tool is being built, so a layer that a later tool adds is not
    // found and faults here.
    GameObject* layer = context.rig.Root().FindChild(name);
    if (!layer) toolEntry.Fault("extra 'covers': the character has no layer '" + name + "'");
    covered.emplace_back(layer);
  }
  return covered;
}

// The brush dabs once it has slid in, and its dab's end gives it the finger; then it wiggles
// while it paints.
AnimatorControllerPtr BrushStates(const ToolWork::Look& look) {
  // Works on a copy, so the states added below do not end up in the controller that
  // ToolWork::States handed back. "Idle" is not added here and has to come from that copy.
  auto states = std::make_shared<AnimatorController>(*ToolWork::States(look));
  auto dip = std::make_shared<AnimationClip>("Dip", kDipSeconds);
  dip->AddTrack(ToolObject::kArtChild, TrackProperty::RotationZ,
                {{0, 0}, {0.15f, -14}, {0.3f, 4}, {0.45f, -10}, {kDipSeconds, 0}});
  dip->AddTrack(ToolObject::kArtChild, TrackProperty::Scale, {{0, 1}, {0.3f, 1.08f}, {kDipSeconds, 1}});
  // Fires at 0.55 s of the 0.6 s clip, ahead of the exit at its end, so the event is not lost to
  // the change to "Idle".
  dip->AddEvent(kDipSeconds - 0.05f, "AnimEnd");
  states->AddState("Closed", nullptr);
  states->AddState("Dip", dip);
  // The brush starts in a state without a clip and holds still there until "isStart" is set;
  // nothing leads back to it, so the dab plays once.
  states->defaultState = "Closed";
  states->AddTransition("Closed", "Dip").If("isStart");
  states->AddTransition("Dip", "Idle").ExitTime(1);
  return states;
}

// The brush's load in the mask's colour, over its picture.
void AddLoad(const ActionBase& brush, const std::string& art, const std::string& colour) {
  // The colour part is optional: a tool without "<tool>_colour.svg" simply shows no load.
  if (!std::filesystem::exists(Assets::Art().Folder() / (art + ".svg"))) return;
  SpriteRenderer& picture = ToolObject::Art(brush);
  auto& load = GameObject::Create("load", &picture.gameObject()).AddComponent<SpriteRenderer>();
  // The mask's colour is filled into the art as it loads, so one drawing serves every mask colour.
  load.sprite = Assets::Sprite(art, ToolObject::kPixelsPerUnit, {{"colour", colour}});
  load.sortingLayerName = picture.sortingLayerName;
  load.sortingOrder = picture.sortingOrder + 1;
}

// Shared by both painting steps; Paint is the action class to create. The points, the number of
// layers and the covered layers are checked before Create, so those faults leave no half-built
// tool behind.
template <class Paint>
Paint& BuildBrush(PrefabContext& context, const ToolEntry& entry) {
  const ToolEntry toolEntry = ToolObject::WithTool(entry, kBrush);
  if (toolEntry.layers.size() > 1)
    toolEntry.Fault("takes one mask look in 'layers' (mask_clay or mask_sheet), has " +
                    std::to_string(toolEntry.layers.size()));
  toolEntry.NeedPoints();
  const std::string layer = toolEntry.layers.empty() ? kClay : toolEntry.layers[0];
  // The default colour follows the look: "mask_sheet" gets the white one and any other layer the
  // green one, unless extra 'colour' names its own.
  const std::string colour = toolEntry.ExtraText("colour", layer == kSheet ? kSheetColour : kClayColour);
  const ToolWork::Look look = ToolWork::Of(toolEntry, {ToolWork::Motion::Wiggle, {}});
  std::vector<Ref<GameObject>> covered = Covered(context, toolEntry);

  Paint& paint = ToolObject::Create<Paint>(context, toolEntry);
  paint.checkPoints = &ToolObject::AddCheckPoints(context.rig, toolEntry, toolEntry.field + " checks");
  ScratchMask& mask = context.rig.AddMask(layer, true, toolEntry.brushSize, nullptr, {{"mask", colour}});
  // The mask is worked at the tool's checking point, not at the centre of its picture, so the
  // paint appears under the brush's tip.
  mask.SetErasePoint(paint.tranformCheck.Get());
  context.controller.scratchMasks.emplace_back(&mask);
  paint.scratchMask = &mask;
  // Moved, not copied: the local list is not to be read after this line.
  paint.objOff = std::move(covered);

  AddLoad(paint, toolEntry.tool + "_colour", colour);
  ToolWork::AddAnimation(paint, look);
  // Has to follow AddAnimation, which puts the Animator there; this swaps its controller for the
  // one that dabs first.
  paint.ObjectUpdate->gameObject().template GetComponent<Animator>()->SetController(BrushStates(look));
  auto& relay = paint.ObjectUpdate->gameObject().template AddComponent<Tessel::EventAnimMask>();
  relay.actionMaskOnly = &paint;
  // The choice is made at compile time because a plain ActionMaskOnly pointer does not convert to
  // ActionMask, so that assignment must not be compiled for it. actionMaskOnly is set in both
  // cases, since ActionMask derives from it.
  if constexpr (std::is_same_v<Paint, Tessel::ActionMask>)
    relay.actionMask = &paint;
  else
    relay.isMaskOnly = true;
  // It dabs once it has slid in; the dab's end gives it the finger.
  ToolObject::BindEntrance(paint, paint, "StartAnim");
  return paint;
}

ActionBase& BuildMaskOnly(PrefabContext& context, const ToolEntry& toolEntry) {
  return BuildBrush<ActionMaskOnly>(context, toolEntry);
}

// While the props rest the character snores, and a "Zzz" among them breathes.
AnimatorControllerPtr RestStates(bool withZzz) {
  auto breathe = std::make_shared<AnimationClip>("Snore", kSnoreSeconds, true);
  // The tracks find their target by name, so they are added only when the props include that
  // layer. The clip still runs without them, for the sake of its event.
  if (withZzz) {
    breathe->AddTrack(kZzz, TrackProperty::PositionY,
                      {{0, 0}, {kSnoreSeconds / 2, 0.25f}, {kSnoreSeconds, 0}});
    breathe->AddTrack(kZzz, TrackProperty::ColorA,
                      {{0, 0.35f}, {kSnoreSeconds / 2, 1}, {kSnoreSeconds, 0.35f}});
  }
  // Comes at 0.8 s of the 1.6 s loop, once a breath, when the "Zzz" is at its highest and most
  // opaque.
  breathe->AddEvent(kSnoreSeconds / 2, "TiengNguay");
  auto states = std::make_shared<AnimatorController>();
  states->AddState("Snore", breathe);
  return states;
}

// Both directions use the same offset of 3 units up. With isFrom the props start 3 above their
// place and end on it; without it they start on their place and end 3 above. Both tweens sit on
// one object, so they must not play by themselves or they would pull it two ways.
DesignerTween& PropsTween(GameObject& props, bool settle) {
  auto& tween = props.AddComponent<DesignerTween>();
  tween.kind = DesignerTween::Kind::LocalMove;
  tween.endValue = {0, kPropsDrop, 0};
  tween.isRelative = true;
  tween.isFrom = settle;  // drops from above, or lifts up
  tween.duration = settle ? kSettleSeconds : kLiftSeconds;
  tween.ease = settle ? Ease::OutBounce : Ease::InBack;
  tween.autoPlay = false;  // the step plays them
  return tween;
}

ActionBase& BuildMask(PrefabContext& context, const ToolEntry& toolEntry) {
  const std::vector<std::string> layers = LayerNames(toolEntry, "props", kProps);
  // Checked before BuildBrush, so an empty list is refused while nothing has been built.
  if (layers.empty()) toolEntry.Fault("extra 'props' needs a layer to settle and lift off");
  Tessel::ActionMask& mask = BuildBrush<Tessel::ActionMask>(context, toolEntry);
  GameObject& props = GameObject::Create("MaskProps", &context.rig.Root());
  props.SetActive(false);  // shown at the end of painting
  // The layers hang under one parent, so a single tween moves them all and the Animator on that
  // parent can reach "mask_zzz" by name.
  for (const std::string& layer : layers) context.rig.AddLayer(layer, &props);
  mask.maskTweenIn = &PropsTween(props, true);
  // The two ends lead to different calls: settling brings up the relaxation through "ShowUIMask",
  // lifting off finishes through "DoneMask". Swapping them would end the step before the props
  // have rested.
  ToolObject::Bind(mask.maskTweenIn->onComplete, mask, "ShowUIMask");
  mask.maskTweenOut = &PropsTween(props, false);
  ToolObject::Bind(mask.maskTweenOut->onComplete, mask, "DoneMask");
  props.AddComponent<Animator>().SetController(
      RestStates(std::find(layers.begin(), layers.end(), kZzz) != layers.end()));
  props.AddComponent<Tessel::EventSoundCheck>();
  return mask;
}

// The painting step whose mask this one wipes off.
ActionMaskOnly& Painted(const PrefabContext& context, const ToolEntry& toolEntry) {
  const std::string from = toolEntry.ExtraText("mask", "");
  if (!from.empty() && from != "actionMask" && from != "actionOnlyMask")
    toolEntry.Fault("extra 'mask' is \"actionMask\" or \"actionOnlyMask\", not '" + from + "'");
  // Either step may be absent from the level; a cast of null gives null, and the check below deals
  // with it.
  auto* animated = dynamic_cast<ActionMaskOnly*>(context.controller.actionMask.Get());
  auto* only = dynamic_cast<ActionMaskOnly*>(context.controller.actionOnlyMask.Get());
  // A named step is taken strictly: with "actionMask" asked for and only actionOnlyMask built, the
  // result is null and faults. With no name, actionMask wins when the level has both.
  ActionMaskOnly* painted = from == "actionMask"       ? animated
                            : from == "actionOnlyMask" ? only
                            : animated                 ? animated
                                                       : only;
  if (!painted || !painted->scratchMask)
    toolEntry.Fault("wipes off the mask a painting step lays on; build " +
                    (from.empty() ? "actionMask or actionOnlyMask" : from) + " first");
  return *painted;
}

ActionBase& BuildCleanMask(PrefabContext& context, const ToolEntry& entry) {
  const ToolEntry toolEntry = ToolObject::WithTool(entry, kPad);
  toolEntry.NeedPoints();
  // Looked up before Create, so a level without a painted mask is refused before the pad exists.
  ActionMaskOnly& painted = Painted(context, toolEntry);
  const ToolWork::Look look = ToolWork::Of(toolEntry, {ToolWork::Motion::Squish, {"Vibra"}});
  auto& wipe = ToolObject::Create<Tessel::ActionCleanMask>(context, toolEntry);
  wipe.checkPoints = &ToolObject::AddCheckPoints(context.rig, toolEntry, toolEntry.field + " checks");
  // The same ScratchMask object as the painting step's, not a copy, so wiping acts on the very
  // paint that step laid on.
  wipe.scratchMask = painted.scratchMask;
  ToolWork::AddAnimation(wipe, look);
  return wipe;
}

}  // namespace

void MaskPrefabs::Register() {
  ToolPrefabs::Register("actionMask", BuildMask);
  ToolPrefabs::Register("actionOnlyMask", BuildMaskOnly);
  ToolPrefabs::Register("actionCleanMask", BuildCleanMask);
}

}  // namespace Content
