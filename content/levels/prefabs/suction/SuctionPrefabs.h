#pragma once

namespace Content {

// The suction pipe ("actionSuck"), the poker ("actionPokeDirt") and the wax strips ("actionWax").
//
// Level entry fields read (ToolEntry, points in character art units):
// - actionSuck: tool (default "tools/suction_tube"), rest, isZoomOut, distanceCheck (the catch
//   radius), points (one dirt bit each), layers (none for "suction_bit", or one character art for
//   every bit), extra.isInsect (the bits are bugs; a label only).
// - actionPokeDirt: tool (default "tools/poker"), rest, isZoomOut, points (exactly one: the spot
//   to jab), layers (none for "poke_dirt", or one character art for every piece), extra.pieces
//   (how many jabs pull out a piece each, 1 to 20, default 3).
// - actionWax: tool (the hidden object the finger drags, default "tools/wax_strip"), rest,
//   distanceCheck (the reach of the finger), points (one strip each, at its touch point), layers
//   (character layers the wax takes away, shown until the step enters, e.g. hair).
// The pipe and the poker play their sounds themselves (the pipe's hum, one "CutMong" a jab); a
// wax strip's tear-off animation fires "EndAnim" as it ends. A malformed entry throws
// std::runtime_error naming the field and the fault, before anything is built.
class SuctionPrefabs {
 public:
  static void Register();
};

}  // namespace Content
