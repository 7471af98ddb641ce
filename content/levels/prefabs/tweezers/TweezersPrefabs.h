#pragma once

namespace Content {

// The tweezers ("actionMoveZip", a list field: one entry per tweezers step). Each worm (or
// splinter) stands in the skin on the character with a sore pore under it and, for worms, wriggles;
// the tweezers fly to the one their tips come near, and its pull-out animation grips it with a
// copy of the tweezers, stretches it, yanks it out and carries it off, then hands the tweezers back.
//
// Level entry fields read (ToolEntry, points in character art units): tool (default
// "tools/tweezers"), rest, isZoomOut, distanceCheck, points (where each worm comes out of the
// skin; the tips must reach its head), layers (the character art pulled: none for "worm", one
// for every point, or one per point, e.g. "splinter"), extra.isHideEnd (each worm goes when its
// pull-out ends, default true), extra.isWiggle (the worms wriggle while they wait; default true
// for art named "worm…", else false).
// Animation events of a pull-out: "PlaySoundUhOh" (the character's dismay line, as the tips
// close), "ZipBee" (the yank, with its vibration), "Ouch" (a pain cry), "EndAnim" (the end).
// A level with worms sets its conversation's isHaveWorm: the worm music plays from its start and
// fades out when a tweezers step ends.
// A malformed entry throws std::runtime_error naming the field and the fault, before anything
// is built.
class TweezersPrefabs {
 public:
  static void Register();
};

}  // namespace Content
