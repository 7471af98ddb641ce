#pragma once

namespace Content {

// The face mask tools: the brush that paints a mask on the face ("actionMask", which settles
// props over the mask and lifts them off after the relaxation, and "actionOnlyMask" without
// them) and the pad that wipes the same mask off later ("actionCleanMask"). Each prefab builds
// the whole tool from its level entry.
//
// Level entry fields read (ToolEntry, points in character art units):
//   actionMask, actionOnlyMask
//                   tool (default "tools/mask_brush"), rest, isZoomOut, points (where the brush
//                   must pass), distanceCheck, brushSize, layers (none or one: the mask's look,
//                   "mask_clay" by default or "mask_sheet"), extra.colour (the mask's CSS colour;
//                   green clay or a white sheet by default; the brush's load shows it when the
//                   tool has a "<tool>_colour" part), extra.covers (character layers the mask
//                   treats: hidden once it rests), extra.work / extra.workEvents (the brush's
//                   motion while held, as the cleaning tools read them; default a wiggle)
//   actionMask      also extra.props (character layers that drop onto the mask and lift off
//                   after the relaxation; default ["mask_cucumbers", "mask_zzz"], and the
//                   snore plays while they rest)
//   actionCleanMask tool (default "tools/cotton_pad"), rest, isZoomOut, points, distanceCheck,
//                   extra.mask ("actionMask" or "actionOnlyMask": whose mask it wipes; default the
//                   one the level has, which must be built first), extra.work / extra.workEvents
//                   (default a squish with a vibration). It wipes with the painting brush's size.
// A malformed entry throws std::runtime_error naming the field and the fault, before anything
// is built.
class MaskPrefabs {
 public:
  static void Register();
};

}  // namespace Content
