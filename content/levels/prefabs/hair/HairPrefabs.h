#pragma once

namespace Content {

// The hair tools of the level data: shampoo (and toothpaste) with its foam, the comb with its
// strands, the shower with its water and dirt, the scissors and the razor with the falling hair,
// and the hair piece with its offer card. Each prefab builds the whole tool from its entry.
class HairPrefabs {
 public:
  // Registers the prefabs of "actionShampoos", "actionBrushHairs", "actionWashHairs",
  // "actionCutHair" and "actionMoveHair".
  static void Register();
};

}  // namespace Content
