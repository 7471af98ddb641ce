#pragma once

#include <cstddef>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/ArtLibrary.h"
#include "game/data/Types.h"

namespace Content {

// One colour of a make-up (or restore) tool: the colour parameters it paints with and the icon
// its card shows.
struct ToolColour {
  Engine::ArtLibrary::Parameters look;  // e.g. {"lip": "#d2345c"}
  std::string icon;                     // art name of the card icon
  bool isVideo = false;                 // the card needs a rewarded video
};

// What a level's data says about one tool of its script. The meaning of the fields follows the
// tool's kind (the level controller field it fills, such as "actionCleans"); points are in the
// character art's viewBox (see CharacterRig).
struct ToolEntry {
  // No place, size or count of a level comes near this; larger numbers would overflow on the way
  // to the screen.
  static constexpr double maxNumber = 1e6;

  std::string field;                    // the level controller field, "actionCleans", "actionEyeDrop" …
  std::string tool;                     // tool art, "tools/sponge"
  std::vector<std::string> layers;      // character layers the step works on ("dirt", "lipstick" …)
  std::vector<Engine::Vector2> points;  // check points, blob places, eyes, strands …
  Engine::Vector2 rest{700, 1150};      // where the tool waits, art units (below right of the face,
                                        // wholly on screen in either framing)
  float brushSize = 0.8f;               // world units
  float distanceCheck = 0.6f;           // world units; more than 0, or no point is ever hit
  std::string type;                     // the tool's kind enum by name ("LOP_BAN", "LIPSTICK" …)
  bool isVideo = false;                 // offered on a card that needs a video
  std::string icon;                     // card icon art (offered tools)
  float numScale = 1;                   // icon scale on the card
  std::vector<ToolColour> colours;      // make-up colours in card order
  bool isZoomOut = false;               // the whole body in view during the step
  nlohmann::json extra;                 // anything only one kind needs

  // Reads one tool entry of a level file; throws std::runtime_error with the entry's field name
  // and the fault for a malformed entry.
  static ToolEntry FromJson(const std::string& field, const nlohmann::json& entry);

  // What prefabs read of an entry. A fault throws std::runtime_error naming the field, before
  // anything is built.
  [[noreturn]] void Fault(const std::string& what) const;
  // The step's kind from `type` by its enum name; fallback when the entry names none.
  template <class E>
  E KindOr(E fallback) const {
    if (type.empty()) return fallback;
    if (const auto kind = Tessel::ParseEnum<E>(type)) return *kind;
    std::string known;
    for (std::string_view name : Tessel::EnumNames<E>())
      if (!name.empty()) known += (known.empty() ? "" : ", ") + std::string(name);
    Fault("unknown type '" + type + "' (one of " + known + ")");
  }
  void NeedLayers(std::size_t least, std::size_t most) const;
  void NeedPoints() const;
  // A value of `extra`, or null; the typed readers fall back when it is absent and throw when it
  // has the wrong type.
  const nlohmann::json* Extra(const char* key) const;
  bool ExtraBool(const char* key, bool fallback) const;
  std::string ExtraText(const char* key, const std::string& fallback) const;
  std::vector<Engine::Vector2> ExtraPoints(const char* key) const;
};

}  // namespace Content
