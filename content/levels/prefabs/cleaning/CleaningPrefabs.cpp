#include "content/levels/prefabs/cleaning/CleaningPrefabs.h"

#include <filesystem>
#include <limits>
#include <string>
#include <vector>

#include "content/Assets.h"
#include "content/levels/prefabs/ToolPrefabs.h"
#include "content/levels/prefabs/cleaning/LayeredMakeUp.h"
#include "content/levels/prefabs/common/ToolObject.h"
#include "content/levels/prefabs/common/ToolWork.h"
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

namespace Content {

using namespace Engine;
using Tessel::ActionBase;

namespace {

constexpr size_t kMaxColours = 3;
constexpr size_t kAnyNumber = std::numeric_limits<size_t>::max();
constexpr const char* kSwatch = "tools/colour_swatch";
constexpr const char* kColourSlot = "colour";

// ----- cleaning -----

template <class Clean, class Relay>
Clean& CleaningTool(PrefabContext& context, const ToolEntry& toolEntry) {
  toolEntry.NeedPoints();
  const auto kind = toolEntry.KindOr(Tessel::TypeActionClean::LOP_BAN);
  const ToolWork::Look look = ToolWork::Of(toolEntry, {ToolWork::Motion::Squish, {"Vibra"}}, {"NhoGiot"});
  Clean& clean = ToolObject::Create<Clean>(context, toolEntry);
  clean.typeActionClean = kind;
  clean.checkPoints = &ToolObject::AddCheckPoints(context.rig, toolEntry, toolEntry.field + " checks");
  ToolObject::SetOffer(clean, toolEntry);
  ToolWork::AddAnimation(clean, look);
  clean.ObjectUpdate->gameObject().template AddComponent<Relay>().actionClean = &clean;
  return clean;
}

ActionBase& BuildClean(PrefabContext& context, const ToolEntry& toolEntry) {
  toolEntry.NeedLayers(1, 1);
  auto& clean = CleaningTool<Tessel::ActionClean, Tessel::CheckAnimClean>(context, toolEntry);
  clean.scratchMask =
      &ToolObject::AddStrokedMask(context, clean, toolEntry.layers[0], false, toolEntry.brushSize);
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
  toolEntry.NeedLayers(1, kAnyNumber);
  const std::string fx = toolEntry.ExtraText("fx", "");
  auto& clean = CleaningTool<Tessel::ActionMultiClean, Tessel::CheckAnimMultiClean>(context, toolEntry);
  for (const std::string& layer : toolEntry.layers)
    clean.scratchMasks.emplace_back(
        &ToolObject::AddStrokedMask(context, clean, layer, false, toolEntry.brushSize));
  if (!fx.empty()) {
    clean.fxCutHair = &AddFallingBits(clean, fx);
    clean.isHaveFx = true;
  }
  return clean;
}

// ----- restoring washed-off make-up -----

ActionBase& BuildRestore(PrefabContext& context, const ToolEntry& toolEntry) {
  toolEntry.NeedLayers(1, 1);
  toolEntry.NeedPoints();
  const auto kind = toolEntry.KindOr(Tessel::TypeReStore::HIGHLIGHT);
  const ToolWork::Look look = ToolWork::Of(toolEntry, {ToolWork::Motion::Wiggle, {}});
  auto& restore = ToolObject::Create<Tessel::ActionRestore>(context, toolEntry);
  restore.typeRestore = kind;
  restore.checkPoints = &ToolObject::AddCheckPoints(context.rig, toolEntry, toolEntry.field + " checks");
  restore.scratchMask =
      &ToolObject::AddStrokedMask(context, restore, toolEntry.layers[0], true, toolEntry.brushSize);
  ToolObject::SetOffer(restore, toolEntry);
  ToolWork::AddAnimation(restore, look);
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
  toolEntry.Fault(std::string("every colour needs a look with '") + ColourKey(kind) + "'");
}

// "#rgb" or "#rrggbb", for tinting the part of the tool that shows the colour.
Color TintOf(const ToolEntry& toolEntry, const std::string& value) {
  std::string hex = value.starts_with("#") ? value.substr(1) : "";
  if (hex.size() == 3) hex = {hex[0], hex[0], hex[1], hex[1], hex[2], hex[2]};
  if (hex.size() != 6 || hex.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos)
    toolEntry.Fault("colour '" + value + "' is not #rrggbb, so the tool cannot show it");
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
  toolEntry.NeedLayers(1, 1);
  toolEntry.NeedPoints();
  if (toolEntry.colours.empty() || toolEntry.colours.size() > kMaxColours)
    toolEntry.Fault("needs 1 to 3 colours, has " + std::to_string(toolEntry.colours.size()));
  const auto kind = toolEntry.KindOr(Tessel::TypeActionMakeUp::LIPSTICK);
  const ToolWork::Look look = ToolWork::Of(toolEntry, {ToolWork::Motion::Wiggle, {}});
  const bool isReplaceChoose = toolEntry.ExtraBool("isReplaceChoose", false);
  const std::string colourArt = toolEntry.ExtraText("colourArt", toolEntry.tool + "_colour");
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
  makeUp.checkPoints = &ToolObject::AddCheckPoints(context.rig, toolEntry, toolEntry.field + " checks");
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
  ToolWork::AddAnimation(makeUp, look);
  makeUp.ObjectUpdate->gameObject().AddComponent<Tessel::CheckAnimMakeUp>().actionMakeUp = &makeUp;
  return makeUp;
}

}  // namespace

void CleaningPrefabs::Register() {
  ToolPrefabs::Register("actionCleans", BuildClean);
  ToolPrefabs::Register("actionMultiClean", BuildMultiClean);
  ToolPrefabs::Register("actionRestore", BuildRestore);
  ToolPrefabs::Register("actionMakeUps", BuildMakeUp);
}

}  // namespace Content
