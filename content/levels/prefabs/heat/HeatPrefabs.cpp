#include "content/levels/prefabs/heat/HeatPrefabs.h"

#include <string>
#include <vector>

#include "content/levels/prefabs/ToolPrefabs.h"
#include "content/levels/prefabs/common/ToolObject.h"
#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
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

}  // namespace

void HeatPrefabs::Register() { ToolPrefabs::Register("actionIcePack", BuildIcePack); }

}  // namespace Content
