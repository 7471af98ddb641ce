#pragma once

namespace Content {

// The suture of the level data ("actionScar"): the player sews each cut by tracing it in one
// stroke. Points are in character art units; a malformed entry throws std::runtime_error naming
// the field and the fault, before anything is built.
//
// actionScar reads: isZoomOut, distanceCheck, points (one cut, traced from its first point to its
// last) or extra.cuts (a list of cuts, each a list of [x, y]; given, it replaces points), layers
// (two character pieces: the open cut and the stitched cut, default "scar_cut" and
// "scar_stitched"; each is drawn along its cut, from its first point to its last), extra.isTurnOn
// (default true: a resumed level shows every cut stitched), extra.isOffObj (default false). No
// tool picture: the finger draws a thread line; it scratches ("PlayChangePencil") while drawing
// and fires no animation events.
class SuturePrefabs {
 public:
  static void Register();
};

}  // namespace Content
