/*
 * Builds the object tree shared by the tools and wires it through named operations. Create checks
 * the enter events first, then Fill makes the dragged object, its picture, its tip and its
 * entrance tween, and stores them in the step. The helpers for masks, animator, relays and picture
 * read those stored references, so they work only on a step that Fill has finished. Working points
 * come from a table read once and kept for the life of the program.
 */
#include "content/levels/prefabs/common/ToolObject.h"

#include <algorithm>
#include <cassert>
#include <fstream>
#include <map>
#include <sstream>
#include <vector>

#include "content/Assets.h"
#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scratch/ScratchMask.h"
#include "engine/tween/DesignerTween.h"
#include "game/level/LevelController.h"
#include "game/tools/common/CheckPoints.h"
#include "game/tools/common/EventSoundCheck.h"
#include "game/tools/common/VibraCheckAnim.h"

namespace Content {

using namespace Engine;

namespace {

constexpr const char* kTipChild = "Tip";

// Only the end is cut at a carriage return, which a line keeps when the file has Windows line
// endings. A cell of blanks gives an empty string.
std::string Trim(const std::string& text) {
  const auto first = text.find_first_not_of(" \t");
  if (first == std::string::npos) return "";
  const auto last = text.find_last_not_of(" \t\r");
  return text.substr(first, last - first + 1);
}

// The README's table rows "| file.svg | x | y | what |", by file name without ".svg".
std::map<std::string, Vector2> ReadWorkingPoints() {
  std::map<std::string, Vector2> points;
  const auto path = Assets::Art().Folder() / "tools" / "README.md";
  std::ifstream file(path);
  if (!file) {
    Log::Warning("tool working points: cannot read " + path.string() + "; tools work with their middle");
    return points;
  }
  std::string line;
  while (std::getline(file, line)) {
    if (!line.starts_with("|")) continue;
    // Dropping the leading bar makes the file name cell 0. For example, "| brush.svg | 0.2 | 0.9 |
    // tip |" gives the cells brush.svg, 0.2, 0.9 and tip, stored as "brush" with the point (0.2,
    // 0.9).
    std::vector<std::string> cells;
    std::stringstream row(line.substr(1));
    for (std::string cell; std::getline(row, cell, '|');) cells.push_back(Trim(cell));
    // Heading and divider rows drop out here, as their first cell is no .svg name.
    if (cells.size() < 3 || !cells[0].ends_with(".svg")) continue;
    try {
      // The numbers are parsed before the map is touched, so a row that throws leaves no entry
      // behind. A later row for the same file replaces the earlier one.
      points[cells[0].substr(0, cells[0].size() - 4)] = {std::stof(cells[1]), std::stof(cells[2])};
    } catch (const std::exception&) {
      Log::Warning("tool working points: row '" + line + "' has no numbers; skipped");
    }
  }
  return points;
}

// The table is keyed by bare file name, so "cleaning/brush" looks up "brush", and pictures of the
// same name in different folders share one working point.
std::string BaseName(const std::string& art) {
  const auto slash = art.rfind('/');
  return slash == std::string::npos ? art : art.substr(slash + 1);
}

}  // namespace

Vector2 ToolObject::WorkingPoint(const std::string& art) {
  // Read on the first call only; a table that could not be read stays empty for the rest of the
  // run.
  static const std::map<std::string, Vector2> points = ReadWorkingPoints();
  const auto it = points.find(BaseName(art));
  if (it != points.end()) return it->second;
  Log::Warning("tool '" + art + "' has no working point in the tools' README; using its middle");
  return {0.5f, 0.5f};
}

int ToolObject::Bind(UiEvent<>& event, Component& target, std::string_view operation) {
  // The listener can outlive this call and the target, so it keeps its own copy of the name and a
  // handle it tests each time the event fires.
  return event.AddListener([target = Ref<Component>(&target), operation = std::string(operation)] {
    Component* reached = target.Get();
    if (!reached) return;
    if (!reached->Invoke(operation))
      Log::Warning("binding: '" + reached->gameObject().name + "' has no operation '" + operation + "'");
  });
}

// Relies on Fill having bound the touch start as the entrance's first listener, since it is
// removed by that fixed handle. A step without an entrance is left as it is.
void ToolObject::BindEntrance(Tessel::ActionBase& action, Component& target, std::string_view operation) {
  DesignerTween* entrance = action.entranceTween.Get();
  if (!entrance) return;
  // Only the touch start moves; the sounds bound to the entrance stay.
  entrance->onComplete.RemoveListener(kEntranceStartListener);
  Bind(entrance->onComplete, target, operation);
}

Animator& ToolObject::AddAnimator(Tessel::ActionBase& action, AnimatorControllerPtr controller) {
  auto& animator = action.ObjectUpdate->gameObject().AddComponent<Animator>();
  animator.SetController(std::move(controller));
  return animator;
}

ScratchMask& ToolObject::AddStrokedMask(PrefabContext& context, const Tessel::ActionBase& action,
                                        const std::string& layer, bool restore, float brushSize) {
  ScratchMask& mask = AddMask(context, layer, restore, brushSize);
  // The stroke follows the tip, not the centre of the tool, so tranformCheck must be set before
  // this runs.
  mask.SetErasePoint(action.tranformCheck.Get());
  return mask;
}

Tessel::CheckPoints& ToolObject::AddCheckPoints(const CharacterRig& rig, const ToolEntry& toolEntry,
                                                const std::string& name) {
  // Hung under the character and not under the tool, so dragging the tool does not carry its
  // points along.
  GameObject& holder = GameObject::Create(name, &rig.Root());
  auto& checks = holder.AddComponent<Tessel::CheckPoints>();
  checks.distanceCheck = toolEntry.distanceCheck;
  checks.pointsCheck = rig.AddPoints("Point", toolEntry.points, &holder);
  return checks;
}

ScratchMask& ToolObject::AddMask(PrefabContext& context, const std::string& art, bool restore,
                                 float brushSize, GameObject* parent) {
  ScratchMask& mask = context.rig.AddMask(art, restore, brushSize, parent);
  context.controller.scratchMasks.emplace_back(&mask);
  return mask;
}

// Nothing is tested for null here: the step must come from Fill, and the picture must keep the
// child name kArtChild.
SpriteRenderer& ToolObject::Art(const Tessel::ActionBase& action) {
  return *action.ObjectUpdate->gameObject().FindChild(kArtChild)->GetComponent<SpriteRenderer>();
}

void ToolObject::WarnExtra(const ToolEntry& toolEntry, const char* key) {
  Log::Warning("tool '" + toolEntry.field + "': extra '" + key + "' has the wrong type; its default is used");
}

// The step object must already exist as the parent. References are stored in the action before the
// relays are added, because AddRelays finds the tool through ObjectUpdate.
void ToolObject::Fill(PrefabContext& context, const ToolEntry& toolEntry, Tessel::ActionBase& action,
                      const std::vector<std::string>& enterEvents) {
  GameObject& tool = GameObject::Create(BaseName(toolEntry.tool), &action.gameObject());
  tool.SetActive(false);  // shown by the entrance when the step enters
  const Vector3 rest = context.rig.WorldPoint(toolEntry.rest);
  tool.transform().SetPosition(rest);

  auto& art = GameObject::Create(kArtChild, &tool).AddComponent<SpriteRenderer>();
  art.sprite = Assets::Sprite(toolEntry.tool, kPixelsPerUnit);
  art.sortingLayerName = kLayer;
  const Vector2 size = art.sprite->WorldSize();
  const Vector2 point = WorkingPoint(toolEntry.tool);
  GameObject& tip = GameObject::Create(kTipChild, &tool);
  // The table measures from the top left with y down, while the child is placed from the picture's
  // centre with y up. For a picture of 3 by 3 units, the point (0.2, 0.9) becomes (-0.9, -1.2).
  tip.transform().localPosition = {(point.x - 0.5f) * size.x, (0.5f - point.y) * size.y, 0};

  auto& entrance = tool.AddComponent<DesignerTween>();
  entrance.kind = DesignerTween::Kind::Move;
  // With isFrom the end value is where the slide begins: a tool resting at x 1 starts at x 9 and
  // comes back to 1.
  entrance.isFrom = true;
  entrance.endValue = rest + Vector3{kEntranceFromX, 0, 0};
  entrance.duration = kEntranceSeconds;
  entrance.ease = Ease::OutBack;
  entrance.autoPlay = false;  // the step plays it when it enters
  // This must stay the first binding on the entrance, because BindEntrance removes it by the
  // handle checked below. Enter events are bound after it for that reason.
  const int start = Bind(entrance.onComplete, action, "StartTouchMove");
  assert(start == kEntranceStartListener);  // the fresh entrance's first listener
  (void)start;

  action.ObjectUpdate = &tool.transform();
  action.tranformCheck = &tip.transform();
  action.entranceTween = &entrance;
  action.isZoomOut = toolEntry.isZoomOut;
  // Without enter events no relays are added here; a prefab that needs them calls AddRelays
  // itself.
  if (enterEvents.empty()) return;
  Tessel::EventSoundCheck& sounds = AddRelays(action);
  auto& buzz = *sounds.gameObject().GetComponent<Tessel::VibraCheckAnim>();
  // Each name goes to one relay, the sound relay first. EnterEvents has already refused names that
  // neither offers, so the rest belong to the vibration relay.
  for (const std::string& event : enterEvents)
    Bind(entrance.onComplete, Tessel::EventSoundCheck::Offers(event) ? static_cast<Component&>(sounds) : buzz,
         event);
}

// Runs before the step object is created, so a bad name leaves nothing half built. A missing list
// counts as an empty one.
std::vector<std::string> ToolObject::EnterEvents(const ToolEntry& toolEntry) {
  std::vector<std::string> names;
  const nlohmann::json* events = toolEntry.Extra("enterEvents");
  if (!events) return names;
  if (!events->is_array()) toolEntry.Fault("extra 'enterEvents' is a list of animation event names");
  for (const auto& event : *events) {
    if (!event.is_string()) toolEntry.Fault("extra 'enterEvents' is a list of animation event names");
    names.push_back(event.get<std::string>());
    NeedRelayEvent(toolEntry, "enterEvents", names.back());
  }
  return names;
}

Tessel::EventSoundCheck& ToolObject::AddRelays(Tessel::ActionBase& action) {
  GameObject& tool = action.ObjectUpdate->gameObject();
  // The vibration relay is ensured before the early return below, so both relays are present
  // whichever way the method ends. Fill depends on this when it fetches the vibration relay
  // unchecked.
  if (!tool.GetComponent<Tessel::VibraCheckAnim>()) tool.AddComponent<Tessel::VibraCheckAnim>();
  if (auto* sounds = tool.GetComponent<Tessel::EventSoundCheck>()) return *sounds;
  return tool.AddComponent<Tessel::EventSoundCheck>();
}

void ToolObject::NeedRelayEvent(const ToolEntry& toolEntry, const char* key, const std::string& event,
                                std::initializer_list<std::string_view> own) {
  if (Tessel::EventSoundCheck::Offers(event) || Tessel::VibraCheckAnim::Offers(event)) return;
  // Names in `own` are events the calling tool answers itself, accepted besides those of the two
  // shared relays.
  for (std::string_view name : own)
    if (name == event) return;
  toolEntry.Fault(std::string("extra '") + key + "': no relay of this tool answers the event '" + event +
                  "' (sound events such as \"Ouch\", \"BoiKem\", \"MunPhut1\"; \"Vibra\")");
}

SpritePtr ToolObject::Icon(const std::string& art, const ArtLibrary::Parameters& parameters) {
  const SpritePtr picture = Assets::Sprite(art, 100, parameters);
  // The size is changed on a copy, so the loaded picture keeps its own.
  auto icon = std::make_shared<Sprite>(*picture);
  const float longest = std::max(picture->size.x, picture->size.y);
  // Scales by the longer side and keeps the proportions: 400 by 300 becomes 200 by 150, and 100 by
  // 50 grows to 200 by 100. An empty picture is left alone to avoid dividing by zero.
  if (longest > 0) icon->size = picture->size * (kIconPixels / longest);
  return icon;
}

SpriteRenderer& ToolObject::AddPiece(const CharacterRig& rig, GameObject& group, const std::string& art,
                                     Vector2 at, std::size_t index) {
  SpriteRenderer& piece = rig.AddLayer(art, &group);
  piece.gameObject().name = art + " (" + std::to_string(index) + ")";
  // The place is local to the group, so moving the group moves its pieces with it.
  piece.transform().localPosition = CharacterRig::LocalPoint(at);
  return piece;
}

// Works on a copy, so callers must pass on the returned entry. Use it before Create, which loads
// the picture named there.
ToolEntry ToolObject::WithTool(ToolEntry toolEntry, const char* art) {
  if (toolEntry.tool.empty()) toolEntry.tool = art;
  return toolEntry;
}

void ToolObject::SetOffer(Tessel::ActionScratch& step, const ToolEntry& toolEntry) {
  step.isVideo = toolEntry.isVideo;
  step.numScale = toolEntry.numScale;
  // An entry that names neither icon nor tool needs WithTool first, or there is no picture name to
  // load.
  step.spriteUIs = Icon(toolEntry.icon.empty() ? toolEntry.tool : toolEntry.icon);
}

}  // namespace Content
