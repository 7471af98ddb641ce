/*
 * Holds the table of body parts and answers which part a piece of art belongs to and where it may
 * be drawn. Ownership is decided by name prefix, while drawing on a close-up part needs the layer
 * listed in that part's row or a shared prefix. CharacterRig merges each part's DrawOrder into the
 * character's sorting order, so the order of names within a row is also what lies over what.
 */
#include "content/levels/rig/BodyPart.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace Content {

namespace {

// Must stay above kParts, whose head row copies it while the table is being initialised.
const std::vector<std::string> kHeadColours{"skin", "skinShade", "hair",       "hairShade",
                                            "eyes", "outfit",    "outfitShade"};

// The part table. The head's base layers follow its face, hair and eyes (LevelLook).
// clang-format off
const std::vector<BodyPart> kParts{
    {BodyPart::kHead, {}, {}, kHeadColours},
    {"hand_back",
     {"hand_back", "hand_back_nails"},
     {"hand_back_polish", "hand_back_cuticles", "hand_back_nail_dirt", "hand_back_grime", "hand_back_hair",
      "hand_back_ring"},
     {"skin", "skinShade", "nail"}},
    {"hand_palm",
     {"hand_palm"},
     {"hand_palm_polish", "hand_palm_callus", "hand_palm_dry", "hand_palm_dirt", "hand_palm_ink", "hand_palm_henna",
      "hand_palm_mask", "hand_palm_bracelet", "hand_palm_spine"},
     {"skin", "skinShade", "nail"}},
    {"lips",
     {"lips_nose", "lips"},
     {"lips_chapped", "lips_lipstick", "lips_gloss", "lips_piercing", "lips_nose_hair", "lips_stray_hair"},
     {"skin", "skinShade", "lipTone"}},
    {"scalp",
     {"scalp", "scalp_hair"},
     {"scalp_grease", "scalp_dandruff", "scalp_stubble", "scalp_hair_patch", "scalp_hair_messy", "scalp_mask",
      "scalp_shine", "scalp_louse"},
     {"skin", "skinShade", "hair", "hairShade"}},
    {"foot_top",
     {"foot_top", "foot_top_nails"},
     {"foot_top_polish", "foot_top_fungus", "foot_top_nail_dirt", "foot_top_dry", "foot_top_grime", "foot_top_hair",
      "foot_top_mask", "foot_top_anklet"},
     {"skin", "skinShade", "nail"}},
    {"foot_sole",
     {"foot_sole"},
     {"foot_sole_polish", "foot_sole_glow", "foot_sole_callus", "foot_sole_crack", "foot_sole_dirt", "foot_sole_gum",
      "foot_sole_mask"},
     {"skin", "skinShade", "nail"}},
    {"ear",
     {"ear"},
     {"ear_dirt", "ear_wax", "ear_drop", "ear_bug", "ear_hair", "ear_stud", "ear_earring"},
     {"skin", "skinShade", "hair", "hairShade"}},
    {"eye_area",
     {"eye_area", "eye_area_brow"},
     {"eye_area_dirt", "eye_area_redness", "eye_area_liner", "eye_area_hair", "eye_area_lash"},
     {"skin", "skinShade", "hairShade", "eyes"}},
    {"mouth_inside",
     {"mouth_inside"},
     {"mouth_inside_lips", "mouth_inside_smile", "mouth_inside_bone", "mouth_inside_food", "mouth_inside_molars",
      "mouth_inside_plaque", "mouth_inside_stain"},
     {"skin", "skinShade", "lipTone"}},
    {"armpit",
     {"armpit", "armpit_top"},
     {"armpit_top_fresh", "armpit_sweat", "armpit_glow", "armpit_stubble", "armpit_hair", "armpit_wax_hair",
      "armpit_ingrown"},
     {"skin", "skinShade", "hair", "hairShade", "outfit", "outfitShade"}},
};
// clang-format on

// Placed or healed on whatever skin they lie on; the ice covers whatever it froze.
constexpr std::array<std::string_view, 13> kShared{
    "scar", "wound", "swelling",      "cream",     "worm",        "leech", "splinter",
    "foam", "spot",  "hair_clipping", "poke_dirt", "suction_bit", "ice"};

bool Contains(const std::vector<std::string>& names, const std::string& name) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

}  // namespace

// The table is constant, so this reference and the pointers from Find and Owner stay valid while
// the program runs.
const std::vector<BodyPart>& BodyPart::All() { return kParts; }

// Matches whole part names, the head included; a layer name such as "hand_back_nails" gives null.
const BodyPart* BodyPart::Find(const std::string& name) {
  for (const BodyPart& part : kParts)
    if (part.name == name) return &part;
  return nullptr;
}

// The name alone decides, so "hand_back_" followed by anything belongs to hand_back even when its
// row does not list it. Such a layer is refused by every part's Draws until it is added there.
const BodyPart* BodyPart::Owner(const std::string& art) {
  // The underscore keeps similar names apart: "ear_wax" belongs to ear, but "earrings" is a head
  // layer; likewise "lips_gloss" and "lipstick". No part's name plus underscore begins another
  // part's name, so the row order does not matter.
  for (const BodyPart& part : kParts)
    if (!part.IsHead() && (art == part.name || art.starts_with(part.name + "_"))) return &part;
  return nullptr;
}

// A bare prefix test with no underscore: "scar_cut" is shared, and so would be a piece named
// "scarf". New art needs a name that does not begin with one of these by accident.
bool BodyPart::IsShared(const std::string& art) {
  return std::any_of(kShared.begin(), kShared.end(),
                     [&](std::string_view piece) { return art.starts_with(piece); });
}

bool BodyPart::Draws(const std::string& art) const {
  // The head's row lists no layers, so it accepts whatever no close-up part owns, unknown names
  // included. It takes "lipstick" and refuses "lips_gloss"; hand_back takes "hand_back_ring" and
  // "wound" but refuses "lipstick".
  if (IsHead()) return Owner(art) == nullptr;
  return Contains(base, art) || Contains(layers, art) || IsShared(art);
}

// Empty for the head, whose order is kept in CharacterRig.cpp. Shared pieces are left out too, as
// they have their places there.
std::vector<std::string> BodyPart::DrawOrder() const {
  std::vector<std::string> order = base;
  order.insert(order.end(), layers.begin(), layers.end());
  return order;
}

}  // namespace Content
