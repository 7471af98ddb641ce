#pragma once

#include "content/levels/prefabs/ToolPrefabs.h"

namespace Tessel {
class ActionChangeScene;
class ActionChangeSprite;
}  // namespace Tessel

namespace Content {

// The switches the step scripts enter between steps, built after the level's tools so they can
// take over what the tools put on the character.
//
// Level entry fields read (ToolEntry, in the level file's "tools"):
// - actionChangeScene (a list; one entry per switch): layers (the view it shows: character layers,
//   or the masks a tool strokes, which then belong to this view), extra.before (the view it hides:
//   names of objects on the character — its layers or the groups a tool hangs there, e.g. the
//   suction pipe's "Bits"), extra.masks (those of `layers` that are a tool's masks, put back whole
//   each time the view is shown). A view is one group on the character, named after its list: a
//   later switch naming the same list (in the same order) shows or hides that same group, so a
//   switch back to the first view names the first switch's extra.before as its layers. A new view
//   starts hidden.
// - actionChangeSprite: layers (exactly two: the layer whose picture changes, and the picture it
//   becomes), extra.turnOff (an object on the character hidden with the change; optional).
// A malformed entry throws std::runtime_error naming the field and the fault, before anything
// is built.
class SwitchPrefabs {
 public:
  static Tessel::ActionChangeScene& BuildScene(PrefabContext& context, const ToolEntry& toolEntry);
  static Tessel::ActionChangeSprite& BuildSprite(PrefabContext& context, const ToolEntry& toolEntry);
};

}  // namespace Content
