#include "content/levels/prefabs/heat/HeatPrefabs.h"

#include <memory>
#include <string>
#include <vector>

#include "content/levels/prefabs/ToolPrefabs.h"
#include "content/levels/prefabs/common/ToolObject.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "game/tools/heat/ActionFireWarm.h"
#include "game/tools/heat/ActionIcePack.h"
#include "game/tools/heat/IcePackManager.h"

namespace Content {

using namespace Engine;
using namespace Tessel;

namespace {

// The picture of each point: one for every point, or one per point.
std::vector<std::string> PicturePerPoint(const ToolEntry& toolEntry, const char* fallback) {
  std::vector<std::string> pictures = toolEntry.layers;
  if (pictures.empty()) pictures.push_back(fallback);
  if (pictures.size() == 1) pictures.resize(toolEntry.points.size(), pictures[0]);
  if (pictures.size() != toolEntry.points.size())
    toolEntry.Fault("'layers' gives one picture for every point, or one per point");
  return pictures;
}

ActionBase& BuildIcePack(PrefabContext& context, const ToolEntry& entry) {
  ToolEntry toolEntry = entry;
  if (toolEntry.tool.empty()) toolEntry.tool = "tools/ice_pack";
  toolEntry.NeedPoints();
  const std::vector<std::string> swellings = PicturePerPoint(toolEntry, "swelling");

  auto& pack = ToolObject::Create<ActionIcePack>(context, toolEntry);
  GameObject& group = GameObject::Create(toolEntry.field + " swellings", &context.rig.Root());
  auto& manager = group.AddComponent<IcePackManager>();
  manager.actionIcePack = &pack;
  manager.distanceCheck = toolEntry.distanceCheck;
  for (std::size_t i = 0; i < swellings.size(); ++i) {
    SpriteRenderer& swelling = context.rig.AddLayer(swellings[i], &group);
    swelling.gameObject().name = swellings[i] + " (" + std::to_string(i) + ")";
    swelling.transform().localPosition = CharacterRig::LocalPoint(toolEntry.points[i]);
    manager.spriteBotox.emplace_back(&swelling);
  }
  manager.pointsCheck = context.rig.AddPoints("Swelling", toolEntry.points, &group);
  pack.IcePackManager = &manager;
  return pack;
}

// ----- melting ice -----

// The frozen look is a little bluer than the ice's own colours; thawing takes the tint away.
constexpr Color kIceTint{0.82f, 0.93f, 1, 1};

// A small pilot flame at rest; held, the flame roars and flickers.
AnimatorControllerPtr TorchStates() {
  static const AnimatorControllerPtr states = [] {
    auto idle = std::make_shared<AnimationClip>("Idle", 0.1f);
    idle->AddTrack(ToolObject::kArtChild, TrackProperty::Scale, {{0, 1}});
    auto burn = std::make_shared<AnimationClip>("Burn", 0.3f, true);
    burn->AddTrack(ToolObject::kArtChild, TrackProperty::Scale,
                   {{0, 1.04f}, {0.1f, 1.1f}, {0.2f, 1.02f}, {0.3f, 1.04f}});
    auto c = std::make_shared<AnimatorController>();
    c->AddBool(ActionFireWarm::kBurning);
    c->AddState("Idle", idle);
    c->AddState("Burn", burn);
    c->AddTransition("Idle", "Burn").If(ActionFireWarm::kBurning);
    c->AddTransition("Burn", "Idle").IfNot(ActionFireWarm::kBurning);
    return c;
  }();
  return states;
}

ActionBase& BuildFireWarm(PrefabContext& context, const ToolEntry& entry) {
  ToolEntry toolEntry = entry;
  if (toolEntry.tool.empty()) toolEntry.tool = "tools/torch";
  if (toolEntry.layers.empty()) toolEntry.layers.push_back("ice_layer");
  toolEntry.NeedLayers(1, 1);
  const float speedFire = ToolObject::Extra(toolEntry, "speedFire", 0.25f);
  // Without a thaw rate the ice could never melt and the level would stop here.
  if (!(speedFire > 0)) toolEntry.Fault("extra 'speedFire' must be more than 0");

  auto& torch = ToolObject::Create<ActionFireWarm>(context, toolEntry);
  SpriteRenderer& ice = context.rig.AddLayer(toolEntry.layers[0]);
  ice.color = kIceTint;
  torch.spriteIce = &ice;
  torch.speedFire = speedFire;
  ToolObject::AddAnimator(torch, TorchStates());
  return torch;
}

}  // namespace

void HeatPrefabs::Register() {
  ToolPrefabs::Register("actionIcePack", BuildIcePack);
  ToolPrefabs::Register("actionFireWarm", BuildFireWarm);
}

}  // namespace Content
