#include "content/levels/prefabs/tweezers/TweezersPrefabs.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "content/levels/prefabs/ToolPrefabs.h"
#include "content/levels/prefabs/common/ToolObject.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "game/tools/common/EventSoundCheck.h"
#include "game/tools/tweezers/ActionMoveZip.h"
#include "game/tools/tweezers/EndAnimZip.h"
#include "game/tools/tweezers/WormZip.h"

namespace Content {

using namespace Engine;
using Tessel::ActionBase;

namespace {

constexpr const char* kTweezers = "tools/tweezers";
constexpr const char* kWorm = "worm";
// Every pulled picture comes out of the skin at its bottom middle and is gripped at its top
// middle, as shares of its height from the top (see the character art's README).
constexpr float kSkinShare = 0.88f;
constexpr float kGripShare = 0.14f;
constexpr float kStretch = 1.5f;  // how far a worm stretches before it lets go

constexpr const char* kBody = "Body";  // the worm, turning and stretching about the pore
constexpr const char* kArt = "Body/Art";
constexpr const char* kGrip = "Tweezers/Grip";  // the animation's copy of the tweezers

// The worm waits (wriggling), then is pulled out: the tips close, the worm stretches with the
// tweezers, lets go of the skin with a yank, dangles as it is carried off and fades, and the
// tweezers come back to where they gripped it. `reach` is the pore-to-grip height in world units.
AnimatorControllerPtr WormStates(float reach, bool wiggle) {
  AnimationClipPtr wait;
  if (wiggle) {
    auto wriggle = std::make_shared<AnimationClip>("Wriggle", 1.6f, true);
    wriggle->AddTrack(kBody, TrackProperty::RotationZ, {{0, 0}, {0.4f, 7}, {1.2f, -7}, {1.6f, 0}});
    wriggle->AddTrack(kBody, TrackProperty::ScaleY, {{0, 1}, {0.8f, 1.07f}, {1.6f, 1}});
    wait = wriggle;
  }
  const float held = reach * (kStretch - 1);  // the grip's rise while the worm still holds on
  const float free = held + reach * 0.25f;    // where the grip is as the worm comes free
  auto pull = std::make_shared<AnimationClip>("Pull", 1.5f);
  pull->AddTrack("Tweezers", TrackProperty::Active, {{0, 1}, {1.5f, 0}});
  pull->AddTrack(kGrip, TrackProperty::PositionY,
                 {{0, 0}, {0.15f, -0.04f}, {0.6f, held}, {0.75f, free}, {1.1f, free + reach}, {1.5f, 0}});
  pull->AddTrack(kGrip, TrackProperty::PositionX, {{0, 0}, {0.75f, 0}, {1.1f, reach * 0.6f}, {1.5f, 0}});
  pull->AddTrack(kGrip, TrackProperty::RotationZ, {{0, 0}, {0.6f, -6}, {0.75f, 8}, {1.1f, 0}});
  pull->AddTrack(kBody, TrackProperty::ScaleY, {{0, 1}, {0.6f, kStretch}, {0.75f, 1}});
  // Once free the worm hangs from the tips: its grip point follows the grip.
  pull->AddTrack(kBody, TrackProperty::PositionY, {{0, 0}, {0.72f, 0}, {0.75f, free}, {1.1f, free + reach}});
  pull->AddTrack(kBody, TrackProperty::PositionX, {{0, 0}, {0.75f, 0}, {1.1f, reach * 0.6f}});
  pull->AddTrack(kBody, TrackProperty::RotationZ, {{0, 0}, {0.75f, 0}, {0.9f, 14}, {1.05f, -10}, {1.2f, 6}});
  pull->AddTrack(kArt, TrackProperty::ColorA, {{0, 1}, {0.95f, 1}, {1.25f, 0}});
  pull->AddEvent(0.1f, "PlaySoundUhOh");
  pull->AddEvent(0.72f, "ZipBee");
  pull->AddEvent(0.8f, "Ouch");
  pull->AddEvent(1.5f, "EndAnim");

  auto states = std::make_shared<AnimatorController>();
  states->AddBool(Tessel::WormZip::kStartParameter);
  states->AddState("Waiting", wait);
  states->AddState("Pull", pull);
  states->AddState("Out", nullptr);
  states->AddTransition("Waiting", "Pull").If(Tessel::WormZip::kStartParameter);
  states->AddTransition("Pull", "Out").ExitTime(1);
  return states;
}

// The art pulled at each point: one name for all, or one per point.
std::vector<std::string> PulledArt(const ToolEntry& toolEntry) {
  if (toolEntry.layers.empty()) return std::vector<std::string>(toolEntry.points.size(), kWorm);
  if (toolEntry.layers.size() == 1)
    return std::vector<std::string>(toolEntry.points.size(), toolEntry.layers[0]);
  if (toolEntry.layers.size() == toolEntry.points.size()) return toolEntry.layers;
  toolEntry.Fault("needs no layer (worms), one layer for every point, or one per point; has " +
                  std::to_string(toolEntry.layers.size()) + " layers for " +
                  std::to_string(toolEntry.points.size()) + " points");
}

// One worm on the character, standing in its pore at `art`, with the check point at its head,
// the place the tweezers fly to and the animation's copy of the tweezers there.
struct Worm {
  Animator* animator;
  Transform* grip;
  Transform* flyTo;
};

Worm AddWorm(const PrefabContext& context, Tessel::ActionMoveZip& tweezers, GameObject& holder,
             const std::string& art, Vector2 at, size_t index, bool wiggle) {
  GameObject& worm = GameObject::Create("Worm (" + std::to_string(index) + ")", &holder);
  worm.transform().localPosition = CharacterRig::LocalPoint(at);
  GameObject& body = GameObject::Create(kBody, &worm);
  SpriteRenderer& picture = context.rig.AddLayer(art, &body);
  picture.gameObject().name = "Art";
  const float height = picture.sprite->WorldSize().y;
  picture.transform().localPosition = {0, (kSkinShare - 0.5f) * height, 0};
  if (index % 2 == 1) picture.transform().localScale.x = -1;  // every other one curls the other way
  const float reach = (kSkinShare - kGripShare) * height;

  Transform& grip = GameObject::Create("Grab", &worm).transform();
  grip.localPosition = {0, reach, 0};
  // The tweezers fly by their own place, so their tips end on the worm's head.
  const Vector3 tipOffset = tweezers.tranformCheck->position() - tweezers.ObjectUpdate->position();
  Transform& flyTo = GameObject::Create("FlyTo", &worm).transform();
  flyTo.SetPosition(grip.position() - tipOffset);

  GameObject& copy = GameObject::Create("Tweezers", &worm);
  copy.transform().SetPosition(flyTo.position());
  GameObject& copyGrip = GameObject::Create("Grip", &copy);
  const SpriteRenderer& tool = ToolObject::Art(tweezers);
  auto& copyArt = GameObject::Create("Art", &copyGrip).AddComponent<SpriteRenderer>();
  copyArt.sprite = tool.sprite;
  copyArt.sortingLayerName = tool.sortingLayerName;
  copyArt.sortingOrder = tool.sortingOrder;
  copy.SetActive(false);

  auto& animator = worm.AddComponent<Animator>();
  animator.SetController(WormStates(reach, wiggle));
  worm.AddComponent<Tessel::EndAnimZip>().actionMoveZip = &tweezers;
  worm.AddComponent<Tessel::EventSoundCheck>();
  return {&animator, &grip, &flyTo};
}

ActionBase& BuildMoveZip(PrefabContext& context, const ToolEntry& entry) {
  ToolEntry toolEntry = ToolObject::WithTool(entry, kTweezers);
  toolEntry.NeedPoints();
  const std::vector<std::string> arts = PulledArt(toolEntry);
  const bool isHideEnd = toolEntry.ExtraBool("isHideEnd", true);
  // Worms wriggle unless the entry says; other things keep still.
  std::optional<bool> isWiggle;
  if (toolEntry.Extra("isWiggle")) isWiggle = toolEntry.ExtraBool("isWiggle", false);

  auto& tweezers = ToolObject::Create<Tessel::ActionMoveZip>(context, toolEntry);
  GameObject& holder = GameObject::Create(toolEntry.field + " worms", &context.rig.Root());
  auto& worms = holder.AddComponent<Tessel::WormZip>();
  worms.distanceCheck = toolEntry.distanceCheck;
  worms.isHideEnd = isHideEnd;
  worms.ActionMoveZip = &tweezers;
  for (size_t i = 0; i < toolEntry.points.size(); ++i) {
    const Worm worm = AddWorm(context, tweezers, holder, arts[i], toolEntry.points[i], i,
                              isWiggle.value_or(arts[i].starts_with(kWorm)));
    worms.wormsSpine.emplace_back(worm.animator);
    worms.pointsCheck.emplace_back(worm.grip);
    worms.posMove.emplace_back(worm.flyTo);
  }
  tweezers.WormZip = &worms;
  return tweezers;
}

}  // namespace

void TweezersPrefabs::Register() { ToolPrefabs::Register("actionMoveZip", BuildMoveZip); }

}  // namespace Content
