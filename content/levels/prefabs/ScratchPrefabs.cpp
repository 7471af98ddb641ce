#include "content/levels/prefabs/ScratchPrefabs.h"

#include <algorithm>
#include <filesystem>
#include <limits>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "content/Assets.h"
#include "content/levels/prefabs/LayeredMakeUp.h"
#include "content/levels/prefabs/ToolObject.h"
#include "content/levels/prefabs/ToolTouchAnim.h"
#include "content/levels/rig/ToolPrefabs.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/SkeletonFigure.h"
#include "engine/core/GameObject.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scratch/ScratchMask.h"
#include "game/data/Types.h"
#include "game/level/LevelController.h"
#include "game/tools/cleaning/ActionClean.h"
#include "game/tools/cleaning/ActionMultiClean.h"
#include "game/tools/cleaning/ActionRestore.h"
#include "game/tools/cleaning/AnimCheckRestore.h"
#include "game/tools/cleaning/CheckAnimClean.h"
#include "game/tools/cleaning/CheckAnimMakeUp.h"
#include "game/tools/cleaning/CheckAnimMultiClean.h"
#include "game/tools/common/CheckPoints.h"
#include "game/tools/common/EventSoundCheck.h"
#include "game/tools/common/VibraCheckAnim.h"
#include "game/tools/eyes/ActionEyeDrop.h"
#include "game/tools/eyes/EventAnimEyes.h"
#include "game/tools/eyes/EyeChecks.h"

namespace Content {

using namespace Engine;
using Tessel::ActionBase;

namespace {

constexpr size_t kMaxColours = 3;
constexpr size_t kAnyNumber = std::numeric_limits<size_t>::max();
constexpr float kDropLift = 40;  // art units above an eye where the dropper squeezes by default
constexpr float kWorkSeconds = 0.5f;
constexpr const char* kArt = "Art";  // the tool picture that the clips move
constexpr const char* kSwatch = "tools/colour_swatch";
constexpr const char* kColourSlot = "colour";

// ----- reading a tool entry -----

[[noreturn]] void Fault(const ToolEntry& toolEntry, const std::string& what) {
  throw std::runtime_error("tool '" + toolEntry.field + "': " + what);
}

template <class E>
E KindOf(const ToolEntry& toolEntry, E fallback) {
  if (toolEntry.type.empty()) return fallback;
  if (const auto kind = Tessel::ParseEnum<E>(toolEntry.type)) return *kind;
  std::string known;
  for (std::string_view name : Tessel::EnumNames<E>())
    if (!name.empty()) known += (known.empty() ? "" : ", ") + std::string(name);
  Fault(toolEntry, "unknown type '" + toolEntry.type + "' (one of " + known + ")");
}

void NeedLayers(const ToolEntry& toolEntry, size_t least, size_t most) {
  if (toolEntry.layers.size() >= least && toolEntry.layers.size() <= most) return;
  Fault(toolEntry, "needs " + (least == most ? std::to_string(least) : std::to_string(least) + " or more") +
                       " character layer(s) in 'layers', has " + std::to_string(toolEntry.layers.size()));
}

void NeedPoints(const ToolEntry& toolEntry) {
  if (toolEntry.points.empty()) Fault(toolEntry, "needs at least one point in 'points'");
}

const nlohmann::json* Extra(const ToolEntry& toolEntry, const char* key) {
  return toolEntry.extra.is_object() && toolEntry.extra.contains(key) ? &toolEntry.extra.at(key) : nullptr;
}

bool ExtraBool(const ToolEntry& toolEntry, const char* key, bool fallback) {
  const nlohmann::json* value = Extra(toolEntry, key);
  if (!value) return fallback;
  if (!value->is_boolean()) Fault(toolEntry, std::string("extra '") + key + "' is true or false");
  return value->get<bool>();
}

std::string ExtraText(const ToolEntry& toolEntry, const char* key, const std::string& fallback) {
  const nlohmann::json* value = Extra(toolEntry, key);
  if (!value) return fallback;
  if (!value->is_string()) Fault(toolEntry, std::string("extra '") + key + "' is a text");
  return value->get<std::string>();
}

std::vector<Vector2> ExtraPoints(const ToolEntry& toolEntry, const char* key) {
  const nlohmann::json* value = Extra(toolEntry, key);
  std::vector<Vector2> points;
  if (!value) return points;
  if (!value->is_array()) Fault(toolEntry, std::string("extra '") + key + "' is a list of [x, y]");
  for (const auto& point : *value) {
    if (!point.is_array() || point.size() != 2 || !point[0].is_number() || !point[1].is_number())
      Fault(toolEntry, std::string("extra '") + key + "' is a list of [x, y] in art units");
    points.push_back({point[0].get<float>(), point[1].get<float>()});
  }
  return points;
}

// ----- the tool's motion while it is worked -----

enum class Motion { None, Squish, Wiggle };

struct WorkLook {
  Motion motion = Motion::None;
  std::vector<std::string> events;  // fired once per loop while the tool is worked
};

WorkLook WorkOf(const ToolEntry& toolEntry, WorkLook look) {
  const std::string motion = ExtraText(toolEntry, "work", "");
  if (motion == "squish")
    look.motion = Motion::Squish;
  else if (motion == "wiggle")
    look.motion = Motion::Wiggle;
  else if (motion == "none")
    look.motion = Motion::None;
  else if (!motion.empty())
    Fault(toolEntry, "extra 'work' is \"squish\", \"wiggle\" or \"none\", not '" + motion + "'");
  if (const nlohmann::json* events = Extra(toolEntry, "workEvents")) {
    if (!events->is_array()) Fault(toolEntry, "extra 'workEvents' is a list of animation event names");
    look.events.clear();
    for (const auto& event : *events) {
      if (!event.is_string()) Fault(toolEntry, "extra 'workEvents' is a list of animation event names");
      look.events.push_back(event.get<std::string>());
    }
  }
  return look;
}

// Keys of the picture's pose: at rest (one key) or over one work loop.
void AddPose(AnimationClip& clip, Motion motion, bool working) {
  const float half = kWorkSeconds / 2;
  switch (motion) {
    case Motion::Squish:
      clip.AddTrack(kArt, TrackProperty::ScaleX,
                    working ? std::vector<Keyframe>{{0, 1}, {half, 1.06f}, {kWorkSeconds, 1}}
                            : std::vector<Keyframe>{{0, 1}});
      clip.AddTrack(kArt, TrackProperty::ScaleY,
                    working ? std::vector<Keyframe>{{0, 1}, {half, 0.9f}, {kWorkSeconds, 1}}
                            : std::vector<Keyframe>{{0, 1}});
      break;
    case Motion::Wiggle:
      clip.AddTrack(kArt, TrackProperty::RotationZ,
                    working
                        ? std::vector<Keyframe>{{0, 0}, {half / 2, 7}, {half * 1.5f, -7}, {kWorkSeconds, 0}}
                        : std::vector<Keyframe>{{0, 0}});
      break;
    case Motion::None:
      break;
  }
}

// Idle until the finger works the tool, then the work loop with its events.
AnimatorControllerPtr WorkStates(const WorkLook& look) {
  auto rest = std::make_shared<AnimationClip>("Rest", kWorkSeconds, true);
  AddPose(*rest, look.motion, false);
  auto work = std::make_shared<AnimationClip>("Work", kWorkSeconds, true);
  AddPose(*work, look.motion, true);
  for (const std::string& event : look.events) work->AddEvent(kWorkSeconds / 2, event);
  auto states = std::make_shared<AnimatorController>();
  states->AddBool(ToolTouchAnim::kParameter);
  states->AddBool("isStart");  // ActionBase::StartAnim sets it on every tool
  states->AddState("Idle", rest);
  states->AddState("Work", work);
  states->AddTransition("Idle", "Work").If(ToolTouchAnim::kParameter);
  states->AddTransition("Work", "Idle").IfNot(ToolTouchAnim::kParameter);
  return states;
}

// The dropper: shut until it has slid in; opening pops the cap and lets it take touch; every
// change of "isDrop" squeezes one drop, which lands mid-squeeze.
AnimatorControllerPtr DropperStates() {
  auto open = std::make_shared<AnimationClip>("Open", 0.5f);
  open->AddTrack(kArt, TrackProperty::Scale, {{0, 1}, {0.15f, 1.12f}, {0.4f, 1}});
  open->AddEvent(0.15f, "BatNap");
  open->AddEvent(0.45f, "AnimOpenEnd");
  auto drop = std::make_shared<AnimationClip>("Drop", 0.7f);
  drop->AddTrack(kArt, TrackProperty::ScaleY, {{0, 1}, {0.25f, 0.86f}, {0.5f, 1}});
  drop->AddTrack(kArt, TrackProperty::ScaleX, {{0, 1}, {0.25f, 1.08f}, {0.5f, 1}});
  drop->AddEvent(0.3f, "EventCheckEye");
  drop->AddEvent(0.65f, "AnimDropEnd");
  auto states = std::make_shared<AnimatorController>();
  states->AddBool("isStart");
  states->AddBool("isDrop");
  states->AddState("Closed", nullptr);
  states->AddState("Open", open);
  states->AddState("Ready", nullptr);
  states->AddState("Drop", drop);
  states->AddState("Dropped", nullptr);
  states->AddState("Drop again", drop);
  states->AddTransition("Closed", "Open").If("isStart");
  states->AddTransition("Open", "Ready").ExitTime(1);
  states->AddTransition("Ready", "Drop").If("isDrop");
  states->AddTransition("Drop", "Dropped").ExitTime(1);
  states->AddTransition("Dropped", "Drop again").IfNot("isDrop");
  states->AddTransition("Drop again", "Ready").ExitTime(1);
  return states;
}

// ----- pieces every stroking tool has -----

// The work loop, and the sound and vibration relays its events reach.
void AddWorkAnimation(ActionBase& action, const WorkLook& look) {
  ToolObject::AddAnimator(action, WorkStates(look));
  GameObject& moved = action.ObjectUpdate->gameObject();
  moved.AddComponent<ToolTouchAnim>().tool = &action;
  moved.AddComponent<Tessel::EventSoundCheck>();
  moved.AddComponent<Tessel::VibraCheckAnim>();
}

// The step's check points on the character, so they stay on the face wherever it stands.
Tessel::CheckPoints& AddCheckPoints(PrefabContext& context, const ToolEntry& toolEntry) {
  GameObject& holder = GameObject::Create(toolEntry.field + " checks", &context.rig.Root());
  auto& checks = holder.AddComponent<Tessel::CheckPoints>();
  checks.distanceCheck = toolEntry.distanceCheck;
  checks.pointsCheck = context.rig.AddPoints("Point", toolEntry.points, &holder);
  return checks;
}

ScratchMask& AddStrokedMask(PrefabContext& context, const ActionBase& action, const std::string& layer,
                            bool restore, float brushSize) {
  ScratchMask& mask = ToolObject::AddMask(context, layer, restore, brushSize);
  mask.SetErasePoint(action.tranformCheck.Get());
  return mask;
}

// ----- cleaning -----

template <class Clean, class Relay>
Clean& CleaningTool(PrefabContext& context, const ToolEntry& toolEntry) {
  NeedPoints(toolEntry);
  const auto kind = KindOf(toolEntry, Tessel::TypeActionClean::LOP_BAN);
  const WorkLook look = WorkOf(toolEntry, {Motion::Squish, {"Vibra"}});
  Clean& clean = ToolObject::Create<Clean>(context, toolEntry);
  clean.typeActionClean = kind;
  clean.checkPoints = &AddCheckPoints(context, toolEntry);
  ToolObject::SetOffer(clean, toolEntry);
  AddWorkAnimation(clean, look);
  clean.ObjectUpdate->gameObject().template AddComponent<Relay>().actionClean = &clean;
  return clean;
}

ActionBase& BuildClean(PrefabContext& context, const ToolEntry& toolEntry) {
  NeedLayers(toolEntry, 1, 1);
  auto& clean = CleaningTool<Tessel::ActionClean, Tessel::CheckAnimClean>(context, toolEntry);
  clean.scratchMask = &AddStrokedMask(context, clean, toolEntry.layers[0], false, toolEntry.brushSize);
  return clean;
}

// What falls from the tool while it erases (cut hair, flakes), from its working point.
ParticleSystem& AddFallingBits(ActionBase& action, const std::string& art) {
  GameObject& holder = GameObject::Create("fxCutHair", &action.tranformCheck->gameObject());
  auto& fx = holder.AddComponent<ParticleSystem>();
  fx.playOnAwake = false;
  fx.looping = true;
  fx.sprite = Assets::Sprite(art);
  fx.rateOverTime = 24;
  fx.startLifetime = {0.6f, 1.1f};
  fx.startSpeed = {0.4f, 1.4f};
  fx.startSize = {0.12f, 0.28f};
  fx.startRotation = {0, 360};
  fx.angularVelocity = {-180, 180};
  fx.gravityModifier = 0.25f;
  fx.shapeRadius = 0.25f;
  fx.shapeAngle = 80;
  fx.colorOverLifetime.enabled = true;
  fx.sortingLayerName = ToolObject::kLayer;
  fx.sortingOrder = -1;  // behind the tool
  return fx;
}

ActionBase& BuildMultiClean(PrefabContext& context, const ToolEntry& toolEntry) {
  NeedLayers(toolEntry, 1, kAnyNumber);
  const std::string fx = ExtraText(toolEntry, "fx", "");
  auto& clean = CleaningTool<Tessel::ActionMultiClean, Tessel::CheckAnimMultiClean>(context, toolEntry);
  for (const std::string& layer : toolEntry.layers)
    clean.scratchMasks.emplace_back(&AddStrokedMask(context, clean, layer, false, toolEntry.brushSize));
  if (!fx.empty()) {
    clean.fxCutHair = &AddFallingBits(clean, fx);
    clean.isHaveFx = true;
  }
  return clean;
}

// ----- restoring washed-off make-up -----

ActionBase& BuildRestore(PrefabContext& context, const ToolEntry& toolEntry) {
  NeedLayers(toolEntry, 1, 1);
  NeedPoints(toolEntry);
  const auto kind = KindOf(toolEntry, Tessel::TypeReStore::HIGHLIGHT);
  const WorkLook look = WorkOf(toolEntry, {Motion::Wiggle, {}});
  auto& restore = ToolObject::Create<Tessel::ActionRestore>(context, toolEntry);
  restore.typeRestore = kind;
  restore.checkPoints = &AddCheckPoints(context, toolEntry);
  restore.scratchMask = &AddStrokedMask(context, restore, toolEntry.layers[0], true, toolEntry.brushSize);
  ToolObject::SetOffer(restore, toolEntry);
  AddWorkAnimation(restore, look);
  restore.ObjectUpdate->gameObject().AddComponent<Tessel::AnimCheckRestore>().actionRestore = &restore;
  return restore;
}

// ----- make-up colours -----

// The colour parameter each kind of make-up paints with, as the character art names it.
const char* ColourKey(Tessel::TypeActionMakeUp kind) {
  switch (kind) {
    case Tessel::TypeActionMakeUp::LIPSTICK:
      return "lip";
    case Tessel::TypeActionMakeUp::CHEEK:
      return "blush";
    case Tessel::TypeActionMakeUp::EYESHADOW:
      return "shadow";
    case Tessel::TypeActionMakeUp::LASHES:
      return "lash";
    case Tessel::TypeActionMakeUp::EYEBROW:
      return "hairShade";
    case Tessel::TypeActionMakeUp::HAIR_DYLING:
      return "hair";
  }
  return "lip";
}

// The colour a card stands for: its value of the kind's parameter, else its only value.
std::string ColourOf(const ToolEntry& toolEntry, const ToolColour& colour, Tessel::TypeActionMakeUp kind) {
  const auto it = colour.look.find(ColourKey(kind));
  if (it != colour.look.end()) return it->second;
  if (colour.look.size() == 1) return colour.look.begin()->second;
  Fault(toolEntry, std::string("every colour needs a look with '") + ColourKey(kind) + "'");
}

// "#rgb" or "#rrggbb", for tinting the part of the tool that shows the colour.
Color TintOf(const ToolEntry& toolEntry, const std::string& value) {
  std::string hex = value.starts_with("#") ? value.substr(1) : "";
  if (hex.size() == 3) hex = {hex[0], hex[0], hex[1], hex[1], hex[2], hex[2]};
  if (hex.size() != 6 || hex.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos)
    Fault(toolEntry, "colour '" + value + "' is not #rrggbb, so the tool cannot show it");
  return Color::FromHex(static_cast<uint32_t>(std::stoul(hex, nullptr, 16)));
}

bool ArtExists(const std::string& art) {
  return std::filesystem::exists(Assets::Art().Folder() / (art + ".svg"));
}

// A skin per colour on the tool: the tinted colour part over the picture, moving with it.
void AddColourSkins(Tessel::ActionMakeUp& makeUp, const std::string& art, const std::vector<Color>& tints) {
  SpriteRenderer& picture = ToolObject::Art(makeUp);
  GameObject& slot = GameObject::Create(kColourSlot, &picture.gameObject());
  auto& figure = makeUp.ObjectUpdate->gameObject().AddComponent<SkeletonFigure>();
  figure.AddSlot(kColourSlot);
  for (size_t k = 0; k < tints.size(); ++k) {
    const std::string& skin = makeUp.nameSkinSpine[k];
    auto& part = GameObject::Create(skin, &slot).AddComponent<SpriteRenderer>();
    part.sprite = Assets::Sprite(art, ToolObject::kPixelsPerUnit);
    part.color = tints[k];
    part.sortingLayerName = picture.sortingLayerName;
    part.sortingOrder = picture.sortingOrder + 1;
    part.gameObject().SetActive(false);
    figure.AddSkin(skin, {{kColourSlot, skin}});
  }
}

ActionBase& BuildMakeUp(PrefabContext& context, const ToolEntry& toolEntry) {
  NeedLayers(toolEntry, 1, 1);
  NeedPoints(toolEntry);
  if (toolEntry.colours.empty() || toolEntry.colours.size() > kMaxColours)
    Fault(toolEntry, "needs 1 to 3 colours, has " + std::to_string(toolEntry.colours.size()));
  const auto kind = KindOf(toolEntry, Tessel::TypeActionMakeUp::LIPSTICK);
  const WorkLook look = WorkOf(toolEntry, {Motion::Wiggle, {}});
  const bool isReplaceChoose = ExtraBool(toolEntry, "isReplaceChoose", false);
  const std::string colourArt = ExtraText(toolEntry, "colourArt", toolEntry.tool + "_colour");
  const bool showsColour = ArtExists(colourArt);
  std::vector<std::string> values;
  std::vector<Color> tints;
  for (const ToolColour& colour : toolEntry.colours) {
    values.push_back(ColourOf(toolEntry, colour, kind));
    if (showsColour) tints.push_back(TintOf(toolEntry, values.back()));
  }

  auto& makeUp = ToolObject::Create<LayeredMakeUp>(context, toolEntry);
  makeUp.typeActionMakeUp = kind;
  makeUp.isReplaceChoose = isReplaceChoose;
  makeUp.checkPoints = &AddCheckPoints(context, toolEntry);
  const std::string& layer = toolEntry.layers[0];
  makeUp.layerOrder = CharacterRig::OrderOf(layer);
  for (size_t k = 0; k < toolEntry.colours.size(); ++k) {
    const ToolColour& colour = toolEntry.colours[k];
    ScratchMask& mask = context.rig.AddMask(layer, true, toolEntry.brushSize, nullptr, colour.look);
    mask.SetErasePoint(makeUp.tranformCheck.Get());
    context.controller.scratchMasks.emplace_back(&mask);
    makeUp.scratchMasks.emplace_back(&mask);
    makeUp.spriteUIs.push_back(
        ToolObject::Icon(colour.icon.empty() ? kSwatch : colour.icon, {{"colour", values[k]}}));
    makeUp.isVideo.push_back(colour.isVideo);
    makeUp.numScale.push_back(toolEntry.numScale);
    makeUp.nameSkinSpine.push_back("colour " + std::to_string(k));
  }
  if (showsColour) AddColourSkins(makeUp, colourArt, tints);
  AddWorkAnimation(makeUp, look);
  makeUp.ObjectUpdate->gameObject().AddComponent<Tessel::CheckAnimMakeUp>().actionMakeUp = &makeUp;
  return makeUp;
}

// ----- eye drops -----

// The red overlay of every eye. One layer for all eyes is cut into upright bands, halfway
// between neighbouring eyes, so each drop clears only its own eye.
std::vector<Ref<GameObject>> RedOverlays(PrefabContext& context, const ToolEntry& toolEntry) {
  std::vector<Ref<GameObject>> overlays;
  if (toolEntry.layers.size() == toolEntry.points.size()) {
    for (const std::string& layer : toolEntry.layers)
      overlays.emplace_back(&context.rig.AddLayer(layer).gameObject());
    return overlays;
  }
  for (size_t i = 0; i < toolEntry.points.size(); ++i) {
    float left = 0;
    float right = CharacterRig::kArtUnits;
    const float x = toolEntry.points[i].x;
    for (const Vector2& other : toolEntry.points) {
      if (other.x < x) left = std::max(left, (x + other.x) / 2);
      if (other.x > x) right = std::min(right, (x + other.x) / 2);
    }
    SpriteRenderer& layer = context.rig.AddLayer(toolEntry.layers[0]);
    auto band = std::make_shared<Sprite>(*layer.sprite);
    const float share = (right - left) / CharacterRig::kArtUnits;
    band->region = {left / CharacterRig::kArtUnits, 0, share, 1};
    band->size = {layer.sprite->size.x * share, layer.sprite->size.y};
    layer.sprite = band;
    layer.transform().localPosition =
        CharacterRig::LocalPoint({(left + right) / 2, CharacterRig::kArtUnits / 2});
    layer.gameObject().name = toolEntry.layers[0] + " (" + std::to_string(i) + ")";
    overlays.emplace_back(&layer.gameObject());
  }
  return overlays;
}

ActionBase& BuildEyeDrop(PrefabContext& context, const ToolEntry& toolEntry) {
  NeedPoints(toolEntry);
  if (toolEntry.layers.size() != 1 && toolEntry.layers.size() != toolEntry.points.size())
    Fault(toolEntry, "needs one redness layer, or one per eye point");
  std::vector<Vector2> drops = ExtraPoints(toolEntry, "drops");
  if (drops.empty())
    for (const Vector2& eye : toolEntry.points) drops.push_back({eye.x, eye.y - kDropLift});
  if (drops.size() != toolEntry.points.size())
    Fault(toolEntry, "extra 'drops' needs one place per eye point");

  auto& dropper = ToolObject::Create<Tessel::ActionEyeDrop>(context, toolEntry);
  GameObject& holder = GameObject::Create(toolEntry.field + " checks", &context.rig.Root());
  auto& checks = holder.AddComponent<Tessel::EyeChecks>();
  checks.distanceCheck = toolEntry.distanceCheck;
  checks.actionEyeDrop = &dropper;
  checks.pointsCheck = context.rig.AddPoints("Eye", toolEntry.points, &holder);
  // The dropper flies by its own place, so its tip ends at the drop place.
  const Vector3 tip = dropper.tranformCheck->position() - dropper.ObjectUpdate->position();
  for (size_t i = 0; i < drops.size(); ++i) {
    Transform& at = context.rig.AddPoint("DropAt (" + std::to_string(i) + ")", drops[i], &holder);
    at.SetPosition(at.position() - tip);
    checks.posMove.emplace_back(&at);
  }
  checks.eyesRed = RedOverlays(context, toolEntry);
  dropper.eyeChecks = &checks;
  ToolObject::SetOffer(dropper, toolEntry);

  ToolObject::AddAnimator(dropper, DropperStates());
  auto& relay = dropper.ObjectUpdate->gameObject().AddComponent<Tessel::EventAnimEyes>();
  relay.eyeChecks = &checks;
  relay.actionEyeDrop = &dropper;
  // It opens once it has slid in; the opening's end gives it the finger.
  ToolObject::BindEntrance(dropper, dropper, "StartAnim");
  return dropper;
}

}  // namespace

void ScratchPrefabs::Register() {
  ToolPrefabs::Register("actionCleans", BuildClean);
  ToolPrefabs::Register("actionMultiClean", BuildMultiClean);
  ToolPrefabs::Register("actionRestore", BuildRestore);
  ToolPrefabs::Register("actionMakeUps", BuildMakeUp);
  ToolPrefabs::Register("actionEyeDrop", BuildEyeDrop);
}

}  // namespace Content
