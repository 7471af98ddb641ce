#pragma once

#include <array>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "content/levels/rig/BodyPart.h"
#include "content/levels/rig/ToolEntry.h"
#include "engine/core/Math.h"
#include "engine/render/ArtLibrary.h"
#include "game/data/Types.h"

namespace Content {

// A damaged or malformed level file; the text names the file and the fault.
class LevelDataError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// One way the character looks: the head, whose face shape, hair style and eyes pick the base
// layers, or a close-up body part with base layers of its own (BodyPart); the colour parameters
// fill them, and extra layers (make-up, the finished look's touches) go on top at their place in
// the draw order.
struct LevelLook {
  std::string part = BodyPart::kHead;  // head, hand_back, hand_palm, lips, scalp
  std::string face = "oval";           // round, oval, heart
  std::string hair = "long";           // long, bob, curly, bun, short
  std::string eyes = "open";           // open (one layer) or living (whites, irises, lids)
  Engine::ArtLibrary::Parameters look;
  std::vector<std::string> layers;  // extra character layers

  // Every character layer of the look, base layers first.
  std::vector<std::string> Layers() const;
};

struct LevelConversationData {
  std::string nameActor;
  std::array<std::string, 3> writerLevel;
  Tessel::TypeSex typeSex = Tessel::TypeSex::GIRL;  // the voice set
  bool isHaveWorm = false;
};

// A level as its designers wrote it in content/levels/data/<name>.json: the level type, the
// character and its backdrop, the conversation, a tool entry for every tool the type's step
// script uses (keyed by the level controller field: an object for a single-tool field, an
// array for a list field), and the finale's looks and photo backgrounds.
struct LevelData {
  static constexpr size_t maxFileBytes = 256 * 1024;  // the largest level file is 5 KiB
  static constexpr size_t maxTextBytes = 1024;        // a name, a line of the conversation, an art name

  std::string name;  // the file's name without ".json"
  Tessel::TypeLevel typeLevel = Tessel::TypeLevel::OFFICE;
  std::string backdrop;               // art of the room behind the level
  Engine::Vector2 position{0, 1.5f};  // the character's place in the world
  LevelLook character;                // as the level starts
  LevelConversationData conversation;
  std::vector<ToolEntry> tools;  // in file order; several of a list field in list order
  std::vector<ToolEntry>
      switches;        // the scene and picture switches ("actionChangeScene", "actionChangeSprite")
  LevelLook finished;  // the finale's finished look
  std::optional<LevelLook> upgraded;  // the upgraded look (finales with the upgrade offer)
  std::string bgFirst, bgSecond;      // photo backgrounds of the two looks
  bool isNotZoomCam = false;
  // The level's own tutorial captions (index = caption number); empty: the panel's default ones.
  std::vector<std::string> tutorial;

  // The entries of one field (a tool field or a switch field), in list order.
  std::vector<const ToolEntry*> ToolsOf(const std::string& field) const;
  // The layers of an entry that are character art: all of a tool's; of a scene switch, those no
  // scene switch hides (the objects it hid are shown again by name, art or not).
  std::vector<std::string> ArtLayersOf(const ToolEntry& tool) const;
  // Whether a character object starts hidden in a view a scene switch shows later (the second
  // view's layers and the masks moved there). A view is made by the first switch naming its
  // list: shown when it is the view the switch hides, hidden when it is the one it shows.
  bool StartsHidden(const std::string& name) const;

  // Reads and checks content/levels/data/<name>.json; throws LevelDataError.
  static LevelData Load(const std::string& name);
  // Reads and checks a level file's text; `file` names it in errors.
  static LevelData Parse(const std::string& name, const std::string& text, const std::string& file);
  static std::filesystem::path Folder();
  static std::filesystem::path FileOf(const std::string& name);
};

}  // namespace Content
