#include "content/levels/prefabs/eyes/EyePrefabs.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "content/levels/prefabs/ToolPrefabs.h"
#include "content/levels/prefabs/common/ToolObject.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "game/tools/eyes/ActionEyeDrop.h"
#include "game/tools/eyes/EventAnimEyes.h"
#include "game/tools/eyes/EyeChecks.h"

namespace Content {

using namespace Engine;
using Tessel::ActionBase;

namespace {

constexpr float kDropLift = 40;  // art units above an eye where the dropper squeezes by default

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

void EyePrefabs::Register() { ToolPrefabs::Register("actionEyeDrop", BuildEyeDrop); }

}  // namespace Content
