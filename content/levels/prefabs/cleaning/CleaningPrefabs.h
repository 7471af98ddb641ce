#pragma once

namespace Content {

// The prefabs of the tools that stroke the character's layers: cleaning ("actionCleans",
// "actionMultiClean"), restoring washed-off make-up ("actionRestore") and choosing make-up
// colours ("actionMakeUps"). Each builds the whole tool from its
// level entry: the dragged tool with its working point, rest and entrance, its check points,
// the masks it strokes, its animation with the events its relays answer, and its offer card.
//
// Level entry fields read (ToolEntry, points in character art units):
//   every kind     tool, rest, isZoomOut, extra.work ("squish", "wiggle" or "none": the tool's
//                  motion while held), extra.workEvents (animation events fired once per work
//                  loop: "Vibra", "NhoGiot" or any sound event of EventSoundCheck)
//   actionCleans   layers (one, erased), points, brushSize, distanceCheck, type (TypeActionClean),
//                  isVideo, icon, numScale
//   actionMultiClean  as actionCleans with one or more layers; extra.fx (art of the particles
//                  falling from the tool while it erases, e.g. cut hair)
//   actionRestore  layers (one, painted back), points, brushSize, distanceCheck,
//                  type (TypeReStore), isVideo, icon, numScale
//   actionMakeUps  layers (one, painted once per colour), points, brushSize, distanceCheck,
//                  type (TypeActionMakeUp), colours (1 to 3: look, icon, isVideo), numScale,
//                  extra.isReplaceChoose, extra.colourArt (the tinted part of the tool that shows
//                  the colour, default "<tool>_colour")
// A malformed entry throws std::runtime_error naming the field and the fault, before anything
// is built.
class CleaningPrefabs {
 public:
  static void Register();
};

}  // namespace Content
