#include "content/levels/prefabs/eyes/EyePrefabs.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "content/Assets.h"
#include "content/levels/prefabs/ToolPrefabs.h"
#include "content/levels/prefabs/common/ToolObject.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/tools/eyes/ActionEyeDrop.h"
#include "game/tools/eyes/ActionMoveEye.h"
#include "game/tools/eyes/CheckMoveEye.h"
#include "game/tools/eyes/EventAnimEyes.h"
#include "game/tools/eyes/EyeChecks.h"

namespace Content {

using namespace Engine;
using Tessel::ActionBase;

namespace {

constexpr float kDropLift = 40;        // art units above an eye where the dropper squeezes by default
constexpr float kSpareSpacing = 1.5f;  // world units between the spare eyes on the tray
constexpr float kSpareLift = 0.15f;    // the spare eyes sit a little above the tray's middle

// The dropper: shut until it has slid in; opening pops the cap and lets it take touch; every
// change of "isDrop" squeezes one drop, which lands mid-squeeze.
AnimatorControllerPtr DropperStates() {
  auto open = std::make_shared<AnimationClip>("Open", 0.5f);
  open->AddTrack(ToolObject::kArtChild, TrackProperty::Scale, {{0, 1}, {0.15f, 1.12f}, {0.4f, 1}});
  open->AddEvent(0.15f, "BatNap");
  open->AddEvent(0.45f, "AnimOpenEnd");
  auto drop = std::make_shared<AnimationClip>("Drop", 0.7f);
  drop->AddTrack(ToolObject::kArtChild, TrackProperty::ScaleY, {{0, 1}, {0.25f, 0.86f}, {0.5f, 1}});
  drop->AddTrack(ToolObject::kArtChild, TrackProperty::ScaleX, {{0, 1}, {0.25f, 1.08f}, {0.5f, 1}});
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

// The piece of the entry's layers over each eye point: one layer per eye as it is, or one layer
// for all eyes cut into upright bands halfway between neighbouring eyes, so each eye's piece
// goes on its own (a red eye cleared, an old eye swapped).
std::vector<Ref<GameObject>> PerEyeLayers(PrefabContext& context, const ToolEntry& toolEntry) {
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
  toolEntry.NeedPoints();
  if (toolEntry.layers.size() != 1 && toolEntry.layers.size() != toolEntry.points.size())
    toolEntry.Fault("needs one redness layer, or one per eye point");
  std::vector<Vector2> drops = toolEntry.ExtraPoints("drops");
  if (drops.empty())
    for (const Vector2& eye : toolEntry.points) drops.push_back({eye.x, eye.y - kDropLift});
  if (drops.size() != toolEntry.points.size()) toolEntry.Fault("extra 'drops' needs one place per eye point");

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
  checks.eyesRed = PerEyeLayers(context, toolEntry);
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

// The tray waits until it has slid in; then it glints once to say the eyes can be taken.
AnimatorControllerPtr TrayStates() {
  auto ready = std::make_shared<AnimationClip>("Ready", 0.5f);
  ready->AddTrack(ToolObject::kArtChild, TrackProperty::Scale, {{0, 1}, {0.2f, 1.06f}, {0.5f, 1}});
  auto states = std::make_shared<AnimatorController>();
  states->AddBool("isStart");
  states->AddState("Waiting", nullptr);
  states->AddState("Ready", ready);
  states->AddTransition("Waiting", "Ready").If("isStart");
  return states;
}

// One spare eye on the tray, drawn at the character's scale so it matches the sockets.
Engine::Transform& AddSpareEye(GameObject& tray, const std::string& art, const std::string& colour,
                               size_t index, size_t count) {
  GameObject& eye = GameObject::Create("EyeFake (" + std::to_string(index) + ")", &tray);
  const float across = (static_cast<float>(index) - (static_cast<float>(count) - 1) / 2) * kSpareSpacing;
  eye.transform().localPosition = {across, kSpareLift, 0};
  auto& picture = eye.AddComponent<SpriteRenderer>();
  picture.sprite = Assets::Sprite(art, CharacterRig::kPixelsPerUnit, {{"eyes", colour}});
  picture.sortingLayerName = ToolObject::kLayer;
  picture.sortingOrder = 1;  // over the tray
  eye.AddComponent<BoxCollider2D>().size = picture.sprite->WorldSize();
  return eye.transform();
}

ActionBase& BuildMoveEye(PrefabContext& context, const ToolEntry& entry) {
  ToolEntry toolEntry = ToolObject::WithTool(entry, "tools/eye_tray");
  toolEntry.NeedPoints();
  toolEntry.NeedLayers(1, toolEntry.points.size());
  if (toolEntry.layers.size() != 1 && toolEntry.layers.size() != toolEntry.points.size())
    toolEntry.Fault("needs one old-eye layer, or one per socket point");
  const std::string spareArt = toolEntry.ExtraText("spareArt", "tools/eye_spare");
  const std::string colour = toolEntry.ExtraText("eyeColour", "#4a90d9");

  auto& swap = ToolObject::Create<Tessel::ActionMoveEye>(context, toolEntry);
  GameObject& tray = swap.ObjectUpdate->gameObject();
  tray.AddComponent<Animator>().SetController(TrayStates());
  const size_t count = toolEntry.points.size();
  for (size_t i = 0; i < count; ++i)
    swap.eyesFake.emplace_back(
        AddSpareEye(tray, spareArt, colour, i, count).gameObject().GetComponent<BoxCollider2D>());
  // The finger takes the first spare eye until it goes down on another one.
  swap.ObjectUpdate = &swap.eyesFake[0]->transform();
  swap.tranformCheck = swap.ObjectUpdate;

  GameObject& holder = GameObject::Create(toolEntry.field + " checks", &context.rig.Root());
  auto& sockets = holder.AddComponent<Tessel::CheckMoveEye>();
  sockets.distanceCheck = toolEntry.distanceCheck;
  sockets.actionMoveEye = &swap;
  sockets.pointsCheck = context.rig.AddPoints("Socket", toolEntry.points, &holder);
  sockets.eyeOlds = PerEyeLayers(context, toolEntry);
  swap.checkMoveEye = &sockets;
  ToolObject::SetOffer(swap, toolEntry);
  swap.spriteUIs = ToolObject::Icon(spareArt, {{"eyes", colour}});
  return swap;
}

}  // namespace

void EyePrefabs::Register() {
  ToolPrefabs::Register("actionEyeDrop", BuildEyeDrop);
  ToolPrefabs::Register("actionMoveEye", BuildMoveEye);
}

}  // namespace Content
