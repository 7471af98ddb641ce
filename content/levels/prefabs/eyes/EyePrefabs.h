#pragma once

namespace Content {

// The eye prefabs.
//
// The eye drops ("actionEyeDrop"): the dropper with its working point, rest and
// entrance, the red overlay of every eye, the eye checks and the places it squeezes, and its
// open-and-squeeze animation with the events its relay answers.
//
// Level entry fields read (ToolEntry, points in character art units): tool, rest, isZoomOut,
// points (one per red eye), layers (the redness: one layer split between the eyes, or one layer
// per eye), distanceCheck, extra.drops (where the dropper's tip squeezes, one per eye; default
// just above each eye), isVideo, icon, numScale.
//
// The eye swap ("actionMoveEye"): a tray (tool, default "tools/eye_tray") slides in with one
// spare eye per socket (extra.spareArt, default "tools/eye_spare", drawn at the character's scale
// with the iris colour extra.eyeColour); the old eyes (layers: one layer split between the
// sockets, or one per socket) cover the character's own eyes and go as each socket is filled.
// Fields read: tool, rest, isZoomOut, points (the sockets), layers, distanceCheck, isVideo,
// numScale, extra.spareArt, extra.eyeColour.
// A malformed entry throws std::runtime_error naming the field and the fault, before anything
// is built.
class EyePrefabs {
 public:
  static void Register();
};

}  // namespace Content
