#include "content/levels/prefabs/heat/HeatPrefabs.h"

#include <memory>
#include <string>
#include <vector>

#include "content/Assets.h"
#include "content/levels/prefabs/ToolPrefabs.h"
#include "content/levels/prefabs/common/ToolObject.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/DesignerTween.h"
#include "game/tools/heat/ActionFireWarm.h"
#include "game/tools/heat/ActionIcePack.h"
#include "game/tools/heat/ActionZippoLeech.h"
#include "game/tools/heat/IcePackManager.h"
#include "game/tools/heat/LeechManager.h"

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

// One picture per point of the entry, each centred on its point, under `group`.
std::vector<SpriteRenderer*> PiecesOnPoints(const CharacterRig& rig, const ToolEntry& toolEntry,
                                            const char* fallback, GameObject& group) {
  const std::vector<std::string> pictures = PicturePerPoint(toolEntry, fallback);
  std::vector<SpriteRenderer*> pieces;
  for (std::size_t i = 0; i < pictures.size(); ++i)
    pieces.push_back(&ToolObject::AddPiece(rig, group, pictures[i], toolEntry.points[i], i));
  return pieces;
}

ActionBase& BuildIcePack(PrefabContext& context, const ToolEntry& entry) {
  ToolEntry toolEntry = ToolObject::WithTool(entry, "tools/ice_pack");
  toolEntry.NeedPoints();
  PicturePerPoint(toolEntry, "swelling");  // refused before anything is built

  auto& pack = ToolObject::Create<ActionIcePack>(context, toolEntry);
  GameObject& group = GameObject::Create(toolEntry.field + " swellings", &context.rig.Root());
  auto& manager = group.AddComponent<IcePackManager>();
  manager.actionIcePack = &pack;
  manager.distanceCheck = toolEntry.distanceCheck;
  for (SpriteRenderer* swelling : PiecesOnPoints(context.rig, toolEntry, "swelling", group))
    manager.spriteBotox.emplace_back(swelling);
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
  ToolEntry toolEntry = ToolObject::WithTool(entry, "tools/torch");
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

// ----- lighter and leeches -----

constexpr const char* kFlameChild = "Flame";
constexpr float kDropSeconds = 0.9f;
const Vector3 kDrop{0.4f, -8, 0};  // off the bottom of the screen

// The lid is open and the wick bare; held, the flame burns and flickers.
AnimatorControllerPtr LighterStates() {
  static const AnimatorControllerPtr states = [] {
    auto idle = std::make_shared<AnimationClip>("Idle", 0.1f);
    idle->AddTrack(kFlameChild, TrackProperty::Active, {{0, 0}});
    auto burn = std::make_shared<AnimationClip>("Burn", 0.3f, true);
    burn->AddTrack(kFlameChild, TrackProperty::Active, {{0, 1}});
    burn->AddTrack(kFlameChild, TrackProperty::ScaleY, {{0, 1}, {0.1f, 1.12f}, {0.2f, 0.95f}, {0.3f, 1}});
    auto c = std::make_shared<AnimatorController>();
    c->AddBool(ActionZippoLeech::kBurning);
    c->AddState("Idle", idle);
    c->AddState("Burn", burn);
    c->AddTransition("Idle", "Burn").If(ActionZippoLeech::kBurning);
    c->AddTransition("Burn", "Idle").IfNot(ActionZippoLeech::kBurning);
    return c;
  }();
  return states;
}

// The drop of a leech: it falls away, is hidden, and its end counts for the step.
DesignerTween& Drop(SpriteRenderer& leech, LeechManager& manager) {
  World::BuildScope scope(World::Current());  // so it does not start before autoPlay is off
  auto& drop = leech.gameObject().AddComponent<DesignerTween>();
  drop.kind = DesignerTween::Kind::Move;
  drop.isRelative = true;
  drop.endValue = kDrop;
  drop.duration = kDropSeconds;
  drop.ease = Ease::InQuad;
  drop.autoPlay = false;
  ToolObject::Bind(drop.onComplete, manager, "CheckFullDone");
  drop.onComplete.AddListener([leech = Ref<GameObject>(&leech.gameObject())] {
    if (leech) leech->SetActive(false);
  });
  return drop;
}

ActionBase& BuildZippoLeech(PrefabContext& context, const ToolEntry& entry) {
  ToolEntry toolEntry = ToolObject::WithTool(entry, "tools/zippo");
  if (!toolEntry.extra.is_object()) toolEntry.extra = nlohmann::json::object();
  if (!toolEntry.extra.contains("enterEvents")) toolEntry.extra["enterEvents"] = {"OpenZippo"};
  toolEntry.NeedPoints();
  PicturePerPoint(toolEntry, "leech");  // refused before anything is built

  auto& lighter = ToolObject::Create<ActionZippoLeech>(context, toolEntry);
  GameObject& group = GameObject::Create(toolEntry.field + " leeches", &context.rig.Root());
  auto& manager = group.AddComponent<LeechManager>();
  manager.ActionZippo = &lighter;
  manager.distanceCheck = toolEntry.distanceCheck;
  for (SpriteRenderer* leech : PiecesOnPoints(context.rig, toolEntry, "leech", group))
    manager.CreateBots.emplace_back(&Drop(*leech, manager));
  lighter.leechManager = &manager;

  // The flame over the wick, only while it burns.
  const SpriteRenderer& art = ToolObject::Art(lighter);
  auto& flame =
      GameObject::Create(kFlameChild, &lighter.ObjectUpdate->gameObject()).AddComponent<SpriteRenderer>();
  flame.sprite = Assets::Sprite(toolEntry.tool + "_flame", ToolObject::kPixelsPerUnit);
  flame.sortingLayerName = ToolObject::kLayer;
  flame.sortingOrder = art.sortingOrder + 1;
  flame.transform().localPosition = lighter.tranformCheck->localPosition;  // the working point is its middle
  flame.gameObject().SetActive(false);
  ToolObject::AddAnimator(lighter, LighterStates());
  return lighter;
}

}  // namespace

void HeatPrefabs::Register() {
  ToolPrefabs::Register("actionZippoLeech", BuildZippoLeech);
  ToolPrefabs::Register("actionIcePack", BuildIcePack);
  ToolPrefabs::Register("actionFireWarm", BuildFireWarm);
}

}  // namespace Content
