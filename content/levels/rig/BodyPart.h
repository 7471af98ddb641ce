#pragma once

#include <string>
#include <vector>

namespace Content {

// What a level's character is: the head (the default, built from a face shape, a hair style and
// eyes) or a body part seen in close-up. A close-up part is one row of the part table: its base
// layers replace the head's, and only its own layers (named "<part>_…") and the pieces every part
// takes (wounds, cream, worms, splinters, foam …) can be drawn on it. Adding a part is its SVG
// set in content/art/character plus one row.
struct BodyPart {
  static constexpr const char* kHead = "head";

  std::string name;                  // "hand_back"; its layers are character/<name>…
  std::vector<std::string> base;     // the layers it is drawn with, bottom first
  std::vector<std::string> layers;   // its problems, make-up and touches, in draw order
  std::vector<std::string> colours;  // the colour parameters its base layers need

  // Every part, the head first.
  static const std::vector<BodyPart>& All();
  // The part of that name, or null.
  static const BodyPart* Find(const std::string& name);
  // The close-up part whose own layer art is ("hand_back_nails" → hand_back), or null for the
  // head's layers and the shared pieces.
  static const BodyPart* Owner(const std::string& art);
  // Pieces that go on any part: a tool places them or they heal on whatever skin they lie.
  static bool IsShared(const std::string& art);

  bool IsHead() const { return name == kHead; }
  // Whether this part can draw the layer: for a close-up one of its own or a shared piece; for
  // the head anything that is no close-up part's own.
  bool Draws(const std::string& art) const;
  // Base and own layers, bottom first: their place in the character's draw order.
  std::vector<std::string> DrawOrder() const;
};

}  // namespace Content
