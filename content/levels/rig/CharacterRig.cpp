/*
 * Builds a character as one root object with a sprite object per layer of art, and converts art
 * coordinates into the scene's. Create makes the empty root and stores the look; AddLayer then
 * draws each piece with that look and gives it a sorting order from its name through OrderOf.
 * AddMask builds on AddLayer, and the point methods build on LocalPoint, so pictures, masks and
 * points share one frame.
 */
#include "content/levels/rig/CharacterRig.h"

#include <string_view>
#include <vector>

#include "content/Assets.h"
#include "content/levels/rig/BodyPart.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scratch/ScratchMask.h"

namespace Content {

using namespace Engine;

namespace {

// The draw order of the head's art, bottom first; a layer's name starts with its entry.
// clang-format off
constexpr std::string_view kHeadOrder[] = {
    "wings",
    "hair_back",
    "body",
    "kit",
    "bowtie",
    "necklace",
    "choker",
    "fat",
    "face",
    "earrings",
    "expression",
    "wrinkles",
    "blush",
    "glitter",
    "whiskers",
    "highlight",
    "clown",
    "pimples",
    "stubble",
    "dirt",
    "frost",
    "wound",
    "scar",
    "swelling",
    "cream",
    "eyeshadow",
    "webpaint",
    "mask",
    "eyes",
    "eye_whites",
    "eye_redness",
    "eye_irises",
    "eye_lids",
    "eye_old",
    "eye_socket",
    "eye_tears",
    "lashes",
    "mask_cucumbers",
    "eyebrows",
    "eyebrow_pencil",
    "lipstick",
    "piercings",
    "mouth",
    "teeth",
    "tooth",
    "pull_mark",
    "tongue",
    "beard",
    "hair_front",
    "hair_messy",
    "hair_greasy",
    "hair_piece",
    "cat_ears",
    "hat",
    "veil",
    "tiara",
    "kanzashi",
    "halo",
    "headwrap",
    "headset",
    "headcam",
    "headphones",
    "worm",
    "bug",
    "leech",
    "splinter",
    "suction_bit",
    "poke_dirt",
    "foam",
    "spot",
    "mask_zzz",
    "ice",
};
// clang-format on

// A close-up part's layers take the head's place, over the body and under the pieces every part
// takes (wounds, cream, worms, foam …). Parts never share a level, so their blocks follow each
// other.
constexpr std::string_view kPartsAfter = "face";

// One place in the merged draw order; its index in that list, times ten, is the sorting order.
struct Entry {
  std::string name;
  bool exact;  // a close-up part's layer: no prefix of others ("lips" is not "lipstick")
};

// Built on the first call rather than at start-up, because it reads the part table of another
// source file, which might not be initialised yet.
const std::vector<Entry>& DrawOrder() {
  static const std::vector<Entry> order = [] {
    std::vector<Entry> all;
    for (std::string_view entry : kHeadOrder) {
      all.push_back({std::string(entry), false});
      // The part layers go in right after "face" itself. That entry has index 8 and the head adds
      // no layers, so "hand_back" gets 9 and "hand_back_nails" 10. A new row in the part table
      // moves all later entries up, so sorting numbers should not be written down elsewhere.
      if (entry != kPartsAfter) continue;
      for (const BodyPart& part : BodyPart::All())
        for (const std::string& layer : part.DrawOrder()) all.push_back({layer, true});
    }
    return all;
  }();
  return order;
}

}  // namespace

// Draws nothing yet. The position is relative to the parent, and the look is the base for each
// layer added later.
CharacterRig CharacterRig::Create(const std::string& name, Vector3 position,
                                  const ArtLibrary::Parameters& look, GameObject* parent) {
  CharacterRig rig;
  rig.root = &GameObject::Create(name, parent);
  rig.root->transform().localPosition = position;
  rig.look = look;
  return rig;
}

// The middle of the art becomes the root's origin and y is flipped: a point 10 units right of the
// middle and 10 above it gives 10 / kPixelsPerUnit on both axes.
Vector3 CharacterRig::LocalPoint(Vector2 art) {
  const float half = kArtUnits / 2;
  return {(art.x - half) / kPixelsPerUnit, (half - art.y) / kPixelsPerUnit, 0};
}

// Uses the root's transform at the time of the call, so the result does not follow a character
// that moves later.
Vector3 CharacterRig::WorldPoint(Vector2 art) const {
  return root->transform().TransformPoint(LocalPoint(art));
}

int CharacterRig::OrderOf(const std::string& art) {
  // The longest matching entry wins, so "eye_whites" is not taken for "eyes" nor "eyebrow_pencil"
  // for "eyebrows".
  const std::vector<Entry>& order = DrawOrder();
  int best = -1;
  std::size_t bestLength = 0;
  for (std::size_t i = 0; i < order.size(); ++i) {
    const Entry& entry = order[i];
    // An exact entry must equal the name and ends the search. Otherwise a longer prefix replaces a
    // shorter one: "mask_cucumbers" first matches "mask" (4 letters), then its own entry (14).
    // Names under one entry share its order, as "scar_cut" and "scar_stitched" do under "scar".
    if (entry.exact ? art == entry.name : art.starts_with(entry.name) && entry.name.size() > bestLength) {
      best = static_cast<int>(i);
      if (entry.exact) break;
      bestLength = entry.name.size();
    }
  }
  // Unknown art is still drawn: the index just past the last entry puts it over every listed
  // piece.
  if (best < 0) {
    Log::Warning("character layer '" + art + "' has no place in the draw order; drawn on top");
    best = static_cast<int>(order.size());
  }
  // Steps of ten leave nine free values between neighbouring entries.
  return best * 10;
}

SpriteRenderer& CharacterRig::AddLayer(const std::string& art, GameObject* parent,
                                       const ArtLibrary::Parameters& extra) const {
  // Works on a copy, so the extra parameters replace the look's values for this layer alone.
  ArtLibrary::Parameters parameters = look;
  for (const auto& [key, value] : extra) parameters[key] = value;
  // The object carries the art's name, which is how the switches find it later. Without a parent
  // it goes under the root.
  GameObject& g = GameObject::Create(art, parent ? parent : root);
  auto& renderer = g.AddComponent<SpriteRenderer>();
  renderer.sprite = Assets::Sprite("character/" + art, kPixelsPerUnit, parameters);
  renderer.sortingLayerName = kLayer;
  renderer.sortingOrder = OrderOf(art);
  return renderer;
}

ScratchMask& CharacterRig::AddMask(const std::string& art, bool restore, float brushSize, GameObject* parent,
                                   const ArtLibrary::Parameters& extra) const {
  SpriteRenderer& layer = AddLayer(art, parent, extra);
  auto& mask = layer.gameObject().AddComponent<ScratchMask>();
  // The mask works on the layer just made, so the surface is set before the reset below.
  mask.surface = &layer;
  mask.brushSize = brushSize;
  if (restore) {
    // The mode is set first, so that the reset already runs in restore mode. Without restore, the
    // mask keeps its default mode and is not reset here.
    mask.SetMode(ScratchMask::Mode::Restore);
    mask.ResetMask();
  }
  return mask;
}

// The position is local to the parent but measured in the root's frame, so a parent that is moved,
// turned or scaled against the root shifts the point off the art.
Transform& CharacterRig::AddPoint(const std::string& name, Vector2 art, GameObject* parent) const {
  GameObject& g = GameObject::Create(name, parent ? parent : root);
  g.transform().localPosition = LocalPoint(art);
  return g.transform();
}

// The points keep the order of the input and are named by index, "name (0)", "name (1)" and so on;
// an empty input gives an empty list.
std::vector<Ref<Transform>> CharacterRig::AddPoints(const std::string& name, const std::vector<Vector2>& art,
                                                    GameObject* parent) const {
  std::vector<Ref<Transform>> points;
  for (std::size_t i = 0; i < art.size(); ++i)
    points.emplace_back(&AddPoint(name + " (" + std::to_string(i) + ")", art[i], parent));
  return points;
}

}  // namespace Content
