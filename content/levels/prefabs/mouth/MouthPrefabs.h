#pragma once

namespace Content {

// The mouth prefabs.
//
// The tooth ("actionToothMove"): pliers holding a new tooth (tool, default "tools/tooth") slide
// in; the broken tooth (layers: none for "tooth_broken", or one layer) lies over the character's
// grin, which the character's own layers draw ("teeth"); the tooth goes in as soon as its middle
// reaches the gap, with the money sound, a vibration and praise. It may be offered on a card.
// Fields read: tool, rest, isZoomOut, points (the gap, normally one point), layers, distanceCheck,
// isVideo, icon, numScale.
//
// The tongue ("actionMoveTongue"): the tongue lies out of an open mouth (layers: none for
// "mouth_open", or one layer drawn under the tongue), its tip on the lower lip; a mark shows where
// to pull it. Pulled there, it snaps into place, and a tongue depressor (tool, default
// "tools/tongue_depressor") slides in and presses it down; the step ends when the depressor is
// in place, and tongue and depressor stay for the rest of the level.
// Fields read: tool, isZoomOut, points (one: the mark), layers, distanceCheck, extra.mouth (where
// the tongue leaves the mouth, default (500, 660)), extra.snap (where the tip settles, default
// the mark), extra.press (where the depressor presses, default halfway along the pulled tongue),
// extra.size (the tongue's and the mark's scale, default 1: a head's mouth; a close-up of a mouth
// draws them larger). The tongue's tip rests 30 × size units below extra.mouth; `rest` is not read.
//
// A malformed entry throws std::runtime_error naming the field and the fault, before anything
// is built.
class MouthPrefabs {
 public:
  static void Register();
};

}  // namespace Content
