/*
 * Builds switches that change what is visible on the character between steps. BuildScene gathers
 * objects into two groups under the character's root, one to hide and one to show, while
 * BuildSprite pairs an existing layer with the picture it will take. Both look objects up by name
 * on the character, so the tools that create those objects must be built first. Groups are found
 * again by name, which lets several switches share them.
 */
#include "content/levels/prefabs/switches/SwitchPrefabs.h"

#include <algorithm>
#include <string>
#include <vector>

#include "content/Assets.h"
#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scratch/ScratchMask.h"
#include "game/tools/switches/ActionChangeScene.h"
#include "game/tools/switches/ActionChangeSprite.h"

namespace Content {

using namespace Engine;
using namespace Tessel;

namespace {

// Marks the root's children that are views, so that OnCharacter knows which ones to search inside.
constexpr const char* kViewPrefix = "View:";

// A missing key gives an empty list, and the caller decides whether that is allowed. Order is
// kept, since it becomes part of the view's name.
std::vector<std::string> Names(const ToolEntry& toolEntry, const char* key) {
  const nlohmann::json* list = toolEntry.Extra(key);
  std::vector<std::string> names;
  if (!list) return names;
  if (!list->is_array()) toolEntry.Fault(std::string("extra '") + key + "' is a list of names");
  for (const nlohmann::json& name : *list) {
    if (!name.is_string() || name.get_ref<const std::string&>().empty())
      toolEntry.Fault(std::string("extra '") + key + "' is a list of names");
    names.push_back(name.get<std::string>());
  }
  return names;
}

// {"face", "eyes"} gives "View: face eyes". The same names in another order give another view.
std::string ViewName(const std::vector<std::string>& names) {
  std::string text = kViewPrefix;
  for (const std::string& name : names) text += " " + name;
  return text;
}

GameObject* ChildNamed(const GameObject& parent, const std::string& name) {
  for (const auto& child : parent.children())
    if (child->name == name) return child.get();
  return nullptr;
}

// An object on the character, also inside a view an earlier switch made.
GameObject* OnCharacter(const CharacterRig& rig, const std::string& name) {
  // Views hang directly under the root, so looking one level down is enough. Things deeper inside
  // a tool's own group are not found; the group itself is.
  if (GameObject* object = ChildNamed(rig.Root(), name)) return object;
  for (const auto& child : rig.Root().children())
    if (child->name.starts_with(kViewPrefix))
      if (GameObject* object = ChildNamed(*child, name)) return object;
  return nullptr;
}

// The group of a view: made once, with the objects it names moved in (layers not yet on the
// character are drawn there). Views share the character's frame, so nothing moves on screen.
GameObject& View(const CharacterRig& rig, const ToolEntry& toolEntry, const std::vector<std::string>& names,
                 bool canDraw, bool shown) {
  const std::string viewName = ViewName(names);
  // A view that exists is returned as it stands, and canDraw and shown are ignored. After a switch
  // from A to B, a switch back finds B still hidden even though it asks for it shown.
  if (GameObject* view = ChildNamed(rig.Root(), viewName)) return *view;
  // All names are looked up before anything is created or moved, so a fault leaves the character
  // untouched. A null keeps its place in the list and marks a layer to draw.
  std::vector<GameObject*> found;
  for (const std::string& name : names) {
    GameObject* object = OnCharacter(rig, name);
    if (!object && !canDraw) toolEntry.Fault("names '" + name + "', which is not on the character");
    found.push_back(object);
  }
  GameObject& view = GameObject::Create(viewName, &rig.Root());
  for (std::size_t i = 0; i < names.size(); ++i) {
    // An object has one parent, so naming one that sits in an earlier view takes it out of that
    // view.
    if (found[i])
      found[i]->SetParent(&view, false);
    else
      rig.AddLayer(names[i], &view);
  }
  view.SetActive(shown);
  return view;
}

}  // namespace

ActionChangeScene& SwitchPrefabs::BuildScene(PrefabContext& context, const ToolEntry& toolEntry) {
  if (toolEntry.layers.empty()) toolEntry.Fault("needs the layers of the view it shows in 'layers'");
  const std::vector<std::string> before = Names(toolEntry, "before");
  if (before.empty()) toolEntry.Fault("needs the view it hides in extra 'before'");
  const std::vector<std::string> masks = Names(toolEntry, "masks");
  for (const std::string& mask : masks)
    if (std::find(toolEntry.layers.begin(), toolEntry.layers.end(), mask) == toolEntry.layers.end())
      toolEntry.Fault("extra 'masks' names '" + mask + "', which is not in its view ('layers')");
  // This must come before the views are made: View would draw a missing layer as a plain picture
  // with no ScratchMask.
  for (const std::string& mask : masks) {
    const GameObject* object = OnCharacter(context.rig, mask);
    if (!object || !object->GetComponent<ScratchMask>())
      toolEntry.Fault("extra 'masks' names '" + mask + "', which no tool of the level strokes");
  }

  // The view to hide must already be on the character, so it may not draw missing layers; the view
  // to show may.
  GameObject& shownBefore = View(context.rig, toolEntry, before, false, true);
  GameObject& shownAfter = View(context.rig, toolEntry, toolEntry.layers, true, false);
  auto& change = GameObject::Create(toolEntry.field, &context.tools).AddComponent<ActionChangeScene>();
  change.sceneBefore = &shownBefore;
  change.sceneAfter = &shownAfter;
  // The masks may now sit inside a view, where OnCharacter still finds them. The check above
  // ensures that neither the object nor its ScratchMask is null here.
  for (const std::string& mask : masks)
    change.scratchMasks.emplace_back(OnCharacter(context.rig, mask)->GetComponent<ScratchMask>());
  return change;
}

ActionChangeSprite& SwitchPrefabs::BuildSprite(PrefabContext& context, const ToolEntry& toolEntry) {
  toolEntry.NeedLayers(2, 2);
  const std::string turnOff = toolEntry.ExtraText("turnOff", "");
  GameObject* layer = OnCharacter(context.rig, toolEntry.layers[0]);
  // A missing object and one without a SpriteRenderer both end as null and share one fault.
  SpriteRenderer* picture = layer ? layer->GetComponent<SpriteRenderer>() : nullptr;
  if (!picture) toolEntry.Fault("changes '" + toolEntry.layers[0] + "', which is no layer on the character");
  // Null here means either that nothing was asked for or that the name was not found; the next
  // check separates the two.
  GameObject* off = turnOff.empty() ? nullptr : OnCharacter(context.rig, turnOff);
  if (!turnOff.empty() && !off)
    toolEntry.Fault("extra 'turnOff' names '" + turnOff + "', which is not on the character");

  auto& change = GameObject::Create(toolEntry.field, &context.tools).AddComponent<ActionChangeSprite>();
  change.spriteChange = picture;
  // Same folder and pixels per unit as CharacterRig::AddLayer, so the new picture comes out at the
  // scale of the layers.
  change.imgChange =
      Assets::Sprite("character/" + toolEntry.layers[1], CharacterRig::kPixelsPerUnit, context.rig.Look());
  change.objTurnOff = off;
  return change;
}

}  // namespace Content
