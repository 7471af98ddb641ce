#pragma once

namespace Content {

// The hair tools of the level data: shampoo (and toothpaste) with its foam, the comb with its
// strands, the shower with its water and dirt, the scissors and the razor with the falling hair,
// and the hair piece with its offer card. Each prefab builds the whole tool from its entry.
//
// The bug spray (kBugsprayPrefab; no step of a level uses it) works like the comb: it reads tool
// (default "tools/bug_spray"), rest, isZoomOut, distanceCheck, points (one bug each) and layers
// (none for "bug", or one character art for every bug). Each bug the mist reaches flies off and
// fades; the comb's sound plays while the finger is down.
class HairPrefabs {
 public:
  static constexpr const char* kBugsprayPrefab = "actionBugspray";

  // Registers the prefabs of "actionShampoos", "actionBrushHairs", "actionWashHairs",
  // "actionCutHair", "actionMoveHair" and the bug spray.
  static void Register();
};

}  // namespace Content
