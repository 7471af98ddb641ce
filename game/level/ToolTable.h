#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Ref.h"
#include "game/level/ActionBase.h"

namespace Tessel {

class LevelController;

// The level controller's tool fields, one row each: the one list that the step scripts, the
// level data loader and the level builder read. Rows are in the order a level builds its tools:
// a later tool may look for an earlier one (the comb finds the shampoo's blobs), so the hair
// tools come first, then the cleaning and make-up tools, then the rest. A new tool kind adds its
// row here; its field is declared on the controller.
class ToolTable {
 public:
  using ToolSlot = Engine::Ref<ActionBase>;
  using ToolList = std::vector<Engine::Ref<ActionBase>>;

  struct Field {
    const char* name;
    ToolSlot LevelController::*slot = nullptr;  // a single-tool field
    ToolList LevelController::*list = nullptr;  // a list field

    bool IsList() const { return list != nullptr; }
    // The tool at index (0 for a single-tool field), or null when it is missing.
    ActionBase* Tool(const LevelController& controller, int index) const;
    // Puts a built tool into the field (appended to a list field; null keeps a list's place).
    void Put(LevelController& controller, ActionBase* tool) const;
    // How level data names the tool: "actionCutHair[1]", "actionEyeDrop".
    std::string NameAt(int index) const;
  };

  static const std::vector<Field>& All();
  // The field of that name, or null.
  static const Field* Find(std::string_view name);
  // The field of that name; a name missing from the table is a programming mistake and throws
  // std::logic_error.
  static const Field& Named(std::string_view name);
};

}  // namespace Tessel
