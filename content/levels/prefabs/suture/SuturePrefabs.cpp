/*
 * Builds the scene objects behind a sewing step and wires them into an ActionScar. CutsOf turns
 * the level entry into lists of points, then BuildScar creates an unseen pen and a thread template
 * under the tools, and one open and one stitched picture per cut on the character. The component's
 * lists run in parallel: index i in each of them stands for the same cut.
 */
#include "content/levels/prefabs/suture/SuturePrefabs.h"

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "content/levels/prefabs/ToolPrefabs.h"
#include "content/levels/prefabs/common/ToolObject.h"
#include "engine/core/GameObject.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "game/tools/suture/ActionScar.h"

namespace Content {

using namespace Engine;
using namespace Tessel;

namespace {

constexpr float kCutArtLength = 200;  // art units from end to end of the cut pictures
constexpr float kThreadWidth = 0.08f;
constexpr Color kThread{0.23f, 0.16f, 0.2f, 1};

// Without extra 'cuts' the entry's own points form the single cut. With it, those points are
// ignored, and an empty list is a fault rather than a step with nothing to sew.
std::vector<std::vector<Vector2>> CutsOf(const ToolEntry& toolEntry) {
  const nlohmann::json* cuts = toolEntry.Extra("cuts");
  if (!cuts) {
    toolEntry.NeedPoints();
    return {toolEntry.points};
  }
  if (!cuts->is_array() || cuts->empty())
    toolEntry.Fault("extra 'cuts' is a list of cuts, each a list of [x, y]");
  std::vector<std::vector<Vector2>> found;
  for (const auto& cut : *cuts) {
    // ExtraPoints reads a list by key, so each cut is put alone under "cut" in a copy of the entry
    // and parsed from there.
    ToolEntry one = toolEntry;
    one.extra = {{"cut", cut}};
    found.push_back(one.ExtraPoints("cut"));
    // LookAlong takes its direction and length from the first and last point, which one point
    // cannot give.
    if (found.back().size() < 2) toolEntry.Fault("extra 'cuts': every cut needs at least 2 points");
  }
  return found;
}

// A cut picture laid along the cut, from its first point to its last.
GameObject& LookAlong(const CharacterRig& rig, const std::string& art, const std::vector<Vector2>& cut,
                      GameObject& group, std::size_t index) {
  SpriteRenderer& look = rig.AddLayer(art, &group);
  look.gameObject().name = art + " (" + std::to_string(index) + ")";
  const Vector2 from = cut.front();
  const Vector2 to = cut.back();
  // The picture is centred between the two ends; points between them do not bend it. A cut from
  // (40, 100) to (80, 130) is centred on (60, 115), is 50 units long and turns about -37 degrees.
  look.transform().localPosition = CharacterRig::LocalPoint({(from.x + to.x) / 2, (from.y + to.y) / 2});
  const float length = std::hypot(to.x - from.x, to.y - from.y);
  // Art y grows downwards; the world's upwards.
  look.transform().localEulerAngles.z =
      std::atan2(from.y - to.y, to.x - from.x) * 180 / std::numbers::pi_v<float>;
  // Stretches along the cut only, so the picture keeps its thickness: 50 units give 50 / 200 =
  // 0.25. The floor of 1 unit keeps the scale above zero when both ends coincide.
  look.transform().localScale.x = std::max(length, 1.0f) / kCutArtLength;
  return look.gameObject();
}

ActionBase& BuildScar(PrefabContext& context, const ToolEntry& entry) {
  ToolEntry toolEntry = entry;
  if (toolEntry.layers.empty()) toolEntry.layers = {"scar_cut", "scar_stitched"};
  toolEntry.NeedLayers(2, 2);
  // The cuts are read before the first object is created, so a fault in them leaves nothing half
  // built.
  const std::vector<std::vector<Vector2>> cuts = CutsOf(toolEntry);

  GameObject& step = GameObject::Create(toolEntry.field, &context.tools);
  auto& scar = step.AddComponent<ActionScar>();
  scar.isZoomOut = toolEntry.isZoomOut;
  scar.isTurnOn = toolEntry.ExtraBool("isTurnOn", true);
  scar.isOffObj = toolEntry.ExtraBool("isOffObj", false);
  // The unseen pen under the finger.
  Transform& pen = GameObject::Create("Pen", &step).transform();
  scar.ObjectUpdate = &pen;
  scar.tranformCheck = &pen;

  auto& thread = GameObject::Create("Thread", &step).AddComponent<LineRenderer>();
  thread.startWidth = thread.endWidth = kThreadWidth;
  thread.startColor = thread.endColor = kThread;
  thread.sortingLayerName = ToolObject::kLayer;
  thread.gameObject().SetActive(false);  // a template: each stroke copies it
  scar.brush = &thread;

  GameObject& group = GameObject::Create(toolEntry.field + " cuts", &context.rig.Root());
  for (std::size_t i = 0; i < cuts.size(); ++i) {
    // AddCheckPoints reads its points from an entry, so each cut gets a copy holding just its own.
    ToolEntry cut = toolEntry;
    cut.points = cuts[i];
    scar.checkPoints.emplace_back(&ToolObject::AddCheckPoints(context.rig, cut, "Cut " + std::to_string(i)));
    scar.objTurnOff.emplace_back(&LookAlong(context.rig, toolEntry.layers[0], cuts[i], group, i));
    GameObject& stitched = LookAlong(context.rig, toolEntry.layers[1], cuts[i], group, i);
    stitched.SetActive(false);
    scar.objTurnOn.emplace_back(&stitched);
  }
  // One flag per cut, matching the lists filled above; all start as not sewn.
  scar.isCheckBools.assign(cuts.size(), false);
  return scar;
}

}  // namespace

void SuturePrefabs::Register() { ToolPrefabs::Register("actionScar", BuildScar); }

}  // namespace Content
