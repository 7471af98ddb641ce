/*
 * Builds the cream tube, the syringe and the liposuction cannula, each with the spots it treats,
 * and registers them under their level fields. Every builder checks its entry first, then creates
 * the action, a group under the character with a manager for the spots, and links action and
 * manager to each other. The lists handed to a manager run parallel to the entry's points, so one
 * index means one spot in all of them. The tool's own movements are animator clips whose events
 * call into relay components on the moved object, and the states wait for flags before they go on.
 * The controllers are built once and shared by every tool of their kind.
 */
#include "content/levels/prefabs/medicine/MedicinePrefabs.h"

#include <memory>
#include <string>
#include <vector>

#include "content/Assets.h"
#include "content/levels/prefabs/ToolPrefabs.h"
#include "content/levels/prefabs/common/ToolObject.h"
#include "content/levels/prefabs/common/ToolTouchAnim.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/DesignerTween.h"
#include "game/tools/common/EventSoundCheck.h"
#include "game/tools/common/TreatmentSpots.h"
#include "game/tools/common/VibraCheckAnim.h"
#include "game/tools/medicine/ActionBotox.h"
#include "game/tools/medicine/ActionLipo.h"
#include "game/tools/medicine/ActionMedicine.h"
#include "game/tools/medicine/AnimBotox.h"
#include "game/tools/medicine/AnimOpenMedi.h"
#include "game/tools/medicine/BotoxManager.h"
#include "game/tools/medicine/ChangeFace.h"
#include "game/tools/medicine/LipoAnim.h"
#include "game/tools/medicine/LipoManager.h"
#include "game/tools/medicine/MedicineManager.h"

namespace Content {

using namespace Engine;
using namespace Tessel;

namespace {

constexpr const char* kMarkerArt = "spot_injection";
// The ring swings between its own size and 1.15 times that.
constexpr float kMarkerPulse = 1.15f;
constexpr float kMarkerPulseSeconds = 0.6f;
// The cream soaks in once it has grown over the wound.
constexpr float kSoakDelay = MedicineManager::kGrowSeconds + 0.2f;
constexpr float kSoakSeconds = 0.5f;
// Clips move this child and not the object that carries the tool, so a stroke or a squeeze does
// not fight with the finger or the flight.
constexpr const char* kToolChild = ToolObject::kArtChild;

// The picture of each point: one picture for every point, or one per point.
std::vector<std::string> PicturePerPoint(const ToolEntry& toolEntry, const char* what, const char* fallback) {
  // One picture with three points becomes three copies; two pictures with three points fault.
  // Without a fallback an empty 'layers' stays empty and faults as soon as there are points, so
  // callers check the points first.
  std::vector<std::string> pictures = toolEntry.layers;
  if (pictures.empty() && fallback) pictures.push_back(fallback);
  if (pictures.size() == 1) pictures.resize(toolEntry.points.size(), pictures[0]);
  if (pictures.size() != toolEntry.points.size())
    toolEntry.Fault(std::string("'layers' gives the ") + what + ": one for every point, or one per point");
  return pictures;
}

GameObject& Group(const CharacterRig& rig, const std::string& name) {
  return GameObject::Create(name, &rig.Root());
}

// Where the tool's own place must be for its working point to land on each art point: a tool
// flies by its place, not by its tip.
std::vector<Ref<Transform>> ToolPlaces(const CharacterRig& rig, const ActionBase& tool,
                                       const std::vector<Vector2>& art, GameObject& group) {
  // The offset from the tool's place to its working point, in world units, taken as the tool
  // stands now, so the tool has to be created before this is called. With an offset of (-1, 2) and
  // a point at (3, 4) the place becomes (4, 2), and the tip then lands on (3, 4).
  const Vector3 tip = tool.tranformCheck->position() - tool.ObjectUpdate->position();
  std::vector<Ref<Transform>> places = rig.AddPoints("MoveTo", art, &group);
  for (const auto& place : places) place->SetPosition(place->position() - tip);
  return places;
}

// The places the tool goes in at: extra `key`, one per point, or the points themselves.
std::vector<Vector2> EntryPlaces(const ToolEntry& toolEntry, const char* key) {
  std::vector<Vector2> places = toolEntry.ExtraPoints(key);
  // An absent or empty list means the tool goes in at the treated points themselves. A list of
  // another length is refused, because place i belongs to point i.
  if (places.empty()) return toolEntry.points;
  if (places.size() != toolEntry.points.size())
    toolEntry.Fault(std::string("extra '") + key + "' needs one place per point");
  return places;
}

// A pulsing ring over a spot, hidden until the step shows it.
GameObject& Marker(const CharacterRig& rig, GameObject& group, Vector2 at, std::size_t index) {
  GameObject& marker = ToolObject::AddPiece(rig, group, kMarkerArt, at, index).gameObject();
  // Hidden at once; showing it is left to the action that is given the marker.
  marker.SetActive(false);
  auto& pulse = marker.AddComponent<DesignerTween>();
  pulse.kind = DesignerTween::Kind::Scale;
  pulse.endValue = {kMarkerPulse, kMarkerPulse, 1};
  pulse.duration = kMarkerPulseSeconds;
  pulse.ease = Ease::InOutSine;
  // Endless and back and forth: 0.6 s up to 1.15, 0.6 s down to 1, until the marker is hidden.
  pulse.loops = -1;
  pulse.loopType = LoopType::Yoyo;
  return marker;
}

// A second picture of the tool that its clips move on their own (a cap, a plunger).
void AddToolPart(const ActionBase& tool, const std::string& name, const std::string& art, int orderOffset) {
  // The part hangs beside the tool's picture, not under it, so a clip that moves the picture has
  // to move the part along as well. The name is the path the clips use and must match theirs.
  auto& part = GameObject::Create(name, &tool.ObjectUpdate->gameObject()).AddComponent<SpriteRenderer>();
  part.sprite = Assets::Sprite(art, ToolObject::kPixelsPerUnit);
  part.sortingLayerName = ToolObject::kLayer;
  // A positive offset draws the part in front of the tool's picture (the cap), a negative one
  // behind it (the plunger).
  part.sortingOrder = ToolObject::Art(tool).sortingOrder + orderOffset;
}

// A move of a picture along the tools' diagonal (working end upper left), in world units.
void AddDiagonal(AnimationClip& clip, const std::string& path, const std::vector<Keyframe>& along) {
  // Positive values go left and up, towards the working end. 0.7071 is one over the square root of
  // two, so the length is kept: 0.25 along the diagonal becomes -0.177 in x and 0.177 in y, which
  // is again 0.25 long.
  std::vector<Keyframe> x;
  std::vector<Keyframe> y;
  for (const Keyframe& key : along) {
    x.push_back({key.time, -key.value * 0.7071f});
    y.push_back({key.time, key.value * 0.7071f});
  }
  clip.AddTrack(path, TrackProperty::PositionX, x);
  clip.AddTrack(path, TrackProperty::PositionY, y);
}

// ----- cream -----

// Shut until it has slid in; the cap pops off up and to the left, and the tube then squeezes
// while the finger works it.
AnimatorControllerPtr TubeStates() {
  // Made on the first call and handed to every later tube, so it must not be changed for a single
  // tool.
  static const AnimatorControllerPtr states = [] {
    auto open = std::make_shared<AnimationClip>("Open", 0.6f);
    open->AddTrack("Cap", TrackProperty::PositionX, {{0, 0}, {0.45f, -1.1f}});
    open->AddTrack("Cap", TrackProperty::PositionY, {{0, 0}, {0.2f, 0.9f}, {0.45f, 0.4f}});
    open->AddTrack("Cap", TrackProperty::RotationZ, {{0, 0}, {0.45f, 200}});
    open->AddTrack("Cap", TrackProperty::Active, {{0, 1}, {0.45f, 0}});
    open->AddTrack(kToolChild, TrackProperty::Scale, {{0, 1}, {0.1f, 1.08f}, {0.3f, 1}});
    // By now the cap has been hidden for 0.1 s, and 0.05 s are left before the clip's end moves
    // the state on.
    open->AddEvent(0.55f, "EndAnim");
    auto shut = std::make_shared<AnimationClip>("Shut", 0.1f);
    shut->AddTrack("Cap", TrackProperty::Active, {{0, 1}});
    auto squeeze = std::make_shared<AnimationClip>("Squeeze", 0.4f, true);
    squeeze->AddTrack(kToolChild, TrackProperty::ScaleX, {{0, 1}, {0.2f, 0.92f}, {0.4f, 1}});
    // The finger can lift in the middle of a squeeze, with the tube at 0.92 of its width; this
    // clip sets the width back to 1.
    auto rest = std::make_shared<AnimationClip>("Rest", 0.1f);
    rest->AddTrack(kToolChild, TrackProperty::ScaleX, {{0, 1}});
    auto c = std::make_shared<AnimatorController>();
    c->AddBool("isStart");
    c->AddBool(ToolTouchAnim::kParameter);
    c->AddState("Shut", shut);
    c->AddState("Open", open);
    c->AddState("Ready", rest);
    c->AddState("Squeeze", squeeze);
    // Nothing leads back to "Shut" or "Open", so the cap comes off once and the tube then goes
    // between "Ready" and "Squeeze" as often as it is touched.
    c->AddTransition("Shut", "Open").If("isStart");
    c->AddTransition("Open", "Ready").ExitTime(1);
    c->AddTransition("Ready", "Squeeze").If(ToolTouchAnim::kParameter);
    c->AddTransition("Squeeze", "Ready").IfNot(ToolTouchAnim::kParameter);
    return c;
  }();
  return states;
}

// The cream of every wound: hidden and flat until the nozzle reaches the wound, then it soaks
// in, and its soaking counts for the step.
std::vector<Ref<DesignerTween>> CreamBlobs(const CharacterRig& rig, GameObject& group, const std::string& art,
                                           const std::vector<Vector2>& points, MedicineManager& manager) {
  std::vector<Ref<DesignerTween>> blobs;
  for (std::size_t i = 0; i < points.size(); ++i) {
    GameObject& blob = ToolObject::AddPiece(rig, group, art, points[i], i).gameObject();
    // Flat in x and y only. The growth belongs to the manager, and kSoakDelay is measured from its
    // length.
    blob.transform().localScale = {0, 0, 1};
    blob.SetActive(false);
    auto& soak = blob.AddComponent<DesignerTween>();
    soak.kind = DesignerTween::Kind::Fade;
    soak.endFloat = 0;
    // The fade waits inside the tween, so it can be started together with the growth: the cream
    // reaches full size, stays 0.2 s and then fades for 0.5 s.
    soak.delay = kSoakDelay;
    soak.duration = kSoakSeconds;
    // Off, or every wound would count as soaked before the nozzle had reached it.
    soak.autoPlay = false;
    ToolObject::Bind(soak.onComplete, manager, "CheckDone");
    // Holds a Ref and tests it, since the blob may be gone by the time the tween completes.
    soak.onComplete.AddListener([blob = Ref<GameObject>(&blob)] {
      if (blob) blob->SetActive(false);
    });
    blobs.emplace_back(&soak);
  }
  return blobs;
}

// The expression the character wears while hurt and the one it turns into once every wound is
// healed; none when the entry asks for no face change.
struct Faces {
  // Both names are filled or both are empty; FacesOf sees to that, so testing one of them is
  // enough.
  std::string hurt;
  std::string healed;
};

Faces FacesOf(const ToolEntry& toolEntry) {
  Faces faces{toolEntry.ExtraText("face", ""), toolEntry.ExtraText("faceNew", "")};
  // Naming either face turns the change on, and the other then gets its default: with only
  // 'faceNew' given, the character wears "expression_pain" until healed.
  if (faces.hurt.empty() && faces.healed.empty()) return faces;
  if (faces.hurt.empty()) faces.hurt = "expression_pain";
  if (faces.healed.empty()) faces.healed = "expression_smile";
  return faces;
}

ChangeFace* FaceChange(const CharacterRig& rig, const Faces& faces) {
  // A null result means no face change, and the caller leaves the manager's list empty.
  if (faces.hurt.empty()) return nullptr;
  SpriteRenderer& face = rig.AddLayer(faces.hurt);
  auto& change = face.gameObject().AddComponent<ChangeFace>();
  change.spriteRenderer = &face;
  // Loaded now with the character's own look and scale, so the healed face matches the hurt one it
  // replaces in the same renderer.
  change.faceNew = Assets::Sprite("character/" + faces.healed, CharacterRig::kPixelsPerUnit, rig.Look());
  return &change;
}

ActionBase& BuildCream(PrefabContext& context, const ToolEntry& entry) {
  const ToolEntry toolEntry = ToolObject::WithTool(entry, "tools/cream_tube");
  toolEntry.NeedPoints();
  // Everything that can fault in the entry's lists is read here, ahead of Create, so a bad entry
  // does not leave a tube without wounds.
  const std::vector<std::string> wounds = PicturePerPoint(toolEntry, "wound pictures", "wound_scratch");
  const bool isSmall = toolEntry.ExtraBool("isSmall", false);
  const std::string blobArt = toolEntry.ExtraText("blob", "cream_blob");
  const Faces faces = FacesOf(toolEntry);

  auto& tube = ToolObject::Create<ActionMedicine>(context, toolEntry);
  GameObject& group = Group(context.rig, toolEntry.field + " wounds");
  auto& manager = group.AddComponent<MedicineManager>();
  manager.ActionMedicine = &tube;
  manager.distanceCheck = toolEntry.distanceCheck;
  manager.isSmall = isSmall;
  // Hurts, CleanDone and pointsCheck are filled in the order of the points: wound 2, its cream and
  // its checking point share index 2. Reordering one list alone would put the cream on the wrong
  // wound.
  for (std::size_t i = 0; i < wounds.size(); ++i)
    manager.Hurts.emplace_back(
        &ToolObject::AddPiece(context.rig, group, wounds[i], toolEntry.points[i], i).gameObject());
  manager.CleanDone = CreamBlobs(context.rig, group, blobArt, toolEntry.points, manager);
  manager.pointsCheck = context.rig.AddPoints("Wound", toolEntry.points, &group);
  if (ChangeFace* face = FaceChange(context.rig, faces)) manager.changeFaces.emplace_back(face);
  tube.medicineManager = &manager;

  // "Cap" is the path that the clips of TubeStates animate.
  AddToolPart(tube, "Cap", "tools/cream_tube_cap", 1);
  ToolObject::AddAnimator(tube, TubeStates());
  // The relays go on the object the tool moves by.
  GameObject& moved = tube.ObjectUpdate->gameObject();
  moved.AddComponent<ToolTouchAnim>().tool = &tube;
  moved.AddComponent<AnimOpenMedi>().ActionMedicine = &tube;
  // It opens once it has slid in; the opening's end gives it the finger.
  ToolObject::BindEntrance(tube, tube, "StartAnim");
  return tube;
}

// ----- injection -----

// A little squirt when it has slid in; every push goes in, presses the plunger and stays in
// until the pull draws it out, ready for the next spot.
AnimatorControllerPtr SyringeStates() {
  static const AnimatorControllerPtr states = [] {
    auto prime = std::make_shared<AnimationClip>("Prime", 0.5f);
    // The plunger gives a short press of 0.12 and is back at 0.4 s, before the event at 0.48 s
    // reports the end.
    AddDiagonal(*prime, "Plunger", {{0, 0}, {0.2f, 0.12f}, {0.4f, 0}});
    prime->AddEvent(0.48f, "EndAnim");
    auto push = std::make_shared<AnimationClip>("Push", 0.9f);
    // For the first 0.15 s needle and plunger travel 0.25 together, as one body. Then the needle
    // stays and the plunger goes on to 0.85, so it is pressed 0.6 into the barrel. Changing the
    // depth of the needle means changing the plunger's keys by the same amount.
    AddDiagonal(*push, kToolChild, {{0, 0}, {0.15f, 0.25f}, {0.9f, 0.25f}});
    AddDiagonal(*push, "Plunger", {{0, 0}, {0.15f, 0.25f}, {0.75f, 0.85f}, {0.9f, 0.85f}});
    push->AddEvent(0.12f, "ChocKim");
    push->AddEvent(0.3f, "Push");
    push->AddEvent(0.45f, "PlaySoundUhOh");
    // At 0.85 s, when both movements are over and just before the clip leaves for "Pushed".
    push->AddEvent(0.85f, "EndAnimPush");
    // Repeats the last keys of "Push", so the needle stays in without a jump for as long as it
    // takes until "isPull" is set. "Pull" starts from these values too; the three clips have to
    // agree on 0.25 and 0.85.
    auto pushed = std::make_shared<AnimationClip>("Pushed", 0.1f);
    AddDiagonal(*pushed, kToolChild, {{0, 0.25f}});
    AddDiagonal(*pushed, "Plunger", {{0, 0.85f}});
    auto pull = std::make_shared<AnimationClip>("Pull", 0.5f);
    AddDiagonal(*pull, kToolChild, {{0, 0.25f}, {0.3f, 0}});
    AddDiagonal(*pull, "Plunger", {{0, 0.85f}, {0.4f, 0}});
    pull->AddEvent(0.05f, "Pull");
    // The same event name as at the end of "Prime": after either clip the syringe is ready for a
    // spot, and one handler serves both.
    pull->AddEvent(0.45f, "EndAnim");
    auto c = std::make_shared<AnimatorController>();
    c->AddBool("isStart");
    c->AddBool(TreatmentSpots::kPush);
    c->AddBool("isPull");
    c->AddState("Shut", nullptr);
    c->AddState("Prime", prime);
    c->AddState("Ready", nullptr);
    c->AddState("Push", push);
    c->AddState("Pushed", pushed);
    c->AddState("Pull", pull);
    c->AddTransition("Shut", "Prime").If("isStart");
    c->AddTransition("Prime", "Ready").ExitTime(1);
    // The flags are bools and stay set until cleared. If the push flag were still on when "Pull"
    // ends, the syringe would go straight in again; if "isPull" were still on, the next push would
    // be drawn out without waiting.
    c->AddTransition("Ready", "Push").If(TreatmentSpots::kPush);
    c->AddTransition("Push", "Pushed").ExitTime(1);
    c->AddTransition("Pushed", "Pull").If("isPull");
    c->AddTransition("Pull", "Ready").ExitTime(1);
    return c;
  }();
  return states;
}

ActionBase& BuildBotox(PrefabContext& context, const ToolEntry& entry) {
  const ToolEntry toolEntry = ToolObject::WithTool(entry, "tools/syringe");
  toolEntry.NeedPoints();
  // There is no default blemish, so the empty case gets its own message here, before the count is
  // compared.
  if (toolEntry.layers.empty()) toolEntry.Fault("needs the blemish that fades in 'layers'");
  const std::vector<std::string> blemishes = PicturePerPoint(toolEntry, "blemishes", nullptr);
  const std::vector<Vector2> injectAt = EntryPlaces(toolEntry, "injectAt");

  auto& syringe = ToolObject::Create<ActionBotox>(context, toolEntry);
  GameObject& group = Group(context.rig, toolEntry.field + " spots");
  auto& manager = group.AddComponent<BotoxManager>();
  manager.actionBotox = &syringe;
  manager.distanceCheck = toolEntry.distanceCheck;
  // One pass fills both lists, so the blemish and the marker of a spot keep the same index,
  // although one belongs to the manager and the other to the action.
  for (std::size_t i = 0; i < blemishes.size(); ++i) {
    manager.spriteBotox.emplace_back(
        &ToolObject::AddPiece(context.rig, group, blemishes[i], toolEntry.points[i], i));
    syringe.tutMoves.emplace_back(&Marker(context.rig, group, toolEntry.points[i], i));
  }
  manager.pointsCheck = context.rig.AddPoints("Spot", toolEntry.points, &group);
  // Nearness is checked at the points, while the flight goes to 'injectAt'; the needle can thus
  // enter beside the blemish it treats.
  manager.posMove = ToolPlaces(context.rig, syringe, injectAt, group);
  syringe.BotoxManager = &manager;

  // Behind the barrel, and named as the clips of SyringeStates address it.
  AddToolPart(syringe, "Plunger", "tools/syringe_plunger", -1);
  ToolObject::AddAnimator(syringe, SyringeStates());
  ToolObject::AddRelays(syringe);
  syringe.ObjectUpdate->gameObject().AddComponent<AnimBotox>().actionBotox = &syringe;
  ToolObject::BindEntrance(syringe, syringe, "StartAnim");
  return syringe;
}

// ----- liposuction -----

// Still until it has flown to the spot; then it goes in and strokes three times.
AnimatorControllerPtr CannulaStates() {
  static const AnimatorControllerPtr states = [] {
    auto push = std::make_shared<AnimationClip>("Push", 1.6f);
    // Goes in to 0.4 three times, at 0.2, 0.7 and 1.2 s, drawing back to 0.1 in between so the tip
    // stays under the skin, and is fully out at 1.5 s.
    AddDiagonal(*push, kToolChild,
                {{0, 0}, {0.2f, 0.4f}, {0.45f, 0.1f}, {0.7f, 0.4f}, {0.95f, 0.1f}, {1.2f, 0.4f}, {1.5f, 0}});
    push->AddEvent(0.15f, "ChocKim");
    // The two "Pull" events fall on the moments at which the cannula is drawn back to 0.1.
    push->AddEvent(0.45f, "Pull");
    push->AddEvent(0.95f, "Pull");
    push->AddEvent(1.55f, "EndAnimPush");
    auto c = std::make_shared<AnimatorController>();
    c->AddBool(TreatmentSpots::kPush);
    c->AddBool("isStart");
    c->AddState("Ready", nullptr);
    c->AddState("Push", push);
    c->AddState("Done", nullptr);
    c->AddTransition("Ready", "Push").If(TreatmentSpots::kPush);
    // "Done" has no way out, so the strokes play once even while the push flag stays set.
    c->AddTransition("Push", "Done").ExitTime(1);
    return c;
  }();
  return states;
}

ActionBase& BuildLipo(PrefabContext& context, const ToolEntry& entry) {
  const ToolEntry toolEntry = ToolObject::WithTool(entry, "tools/lipo_cannula");
  // The manager of this tool holds a single checking point and a single place to fly to, not
  // lists.
  if (toolEntry.points.size() != 1) toolEntry.Fault("needs exactly one spot in 'points'");
  toolEntry.NeedLayers(1, 1);
  // With one point this returns exactly one place: the given one, or the point itself.
  const std::vector<Vector2> pushAt = EntryPlaces(toolEntry, "pushAt");
  std::vector<std::string> turnOn;
  // Optional; without it no layer is turned on. The names are collected first and the layers added
  // later, so a wrong type faults before the tool is created.
  if (const nlohmann::json* layers = toolEntry.Extra("turnOn")) {
    if (!layers->is_array()) toolEntry.Fault("extra 'turnOn' is a list of character layers");
    for (const auto& layer : *layers) {
      if (!layer.is_string()) toolEntry.Fault("extra 'turnOn' is a list of character layers");
      turnOn.push_back(layer.get<std::string>());
    }
  }

  auto& cannula = ToolObject::Create<ActionLipo>(context, toolEntry);
  GameObject& group = Group(context.rig, toolEntry.field + " spot");
  auto& manager = group.AddComponent<LipoManager>();
  manager.actionLipo = &cannula;
  manager.distanceCheck = toolEntry.distanceCheck;
  // A whole layer of the character, placed by the rig, unlike the pieces the other tools centre on
  // their points.
  manager.spriteBotox = &context.rig.AddLayer(toolEntry.layers[0]);
  for (const std::string& layer : turnOn) {
    GameObject& slim = context.rig.AddLayer(layer).gameObject();
    // Added hidden and given to the manager, so the slim look is ready but does not show beside
    // the old one.
    slim.SetActive(false);
    manager.objTurnOn.emplace_back(&slim);
  }
  manager.pointsCheck = &context.rig.AddPoint("Spot", toolEntry.points[0], &group);
  // Index 0 exists because the entry was held to one point above. The cannula must already be
  // created, as its tip offset is measured here.
  manager.posMove = ToolPlaces(context.rig, cannula, pushAt, group)[0];
  cannula.tutMove = &Marker(context.rig, group, toolEntry.points[0], 0);
  cannula.lipoManager = &manager;

  ToolObject::AddAnimator(cannula, CannulaStates());
  ToolObject::AddRelays(cannula);
  cannula.ObjectUpdate->gameObject().AddComponent<LipoAnim>().actionLipo = &cannula;
  return cannula;
}

}  // namespace

void MedicinePrefabs::Register() {
  ToolPrefabs::Register("actionMedicines", BuildCream);
  ToolPrefabs::Register("actionBotox", BuildBotox);
  ToolPrefabs::Register("actionLipo", BuildLipo);
}

}  // namespace Content
