#pragma once

#include <string>
#include <vector>

#include "game/level/LevelController.h"
#include "game/level/StepScript.h"

namespace Content {

// The level controller's tool fields by name, in the order a level builds them: a later tool
// may look for an earlier one (the comb finds the shampoo's blobs), so the hair tools come
// first, then the cleaning and make-up tools, then the rest.
class ToolFields {
 public:
  struct Field {
    const char* name;
    Tessel::StepScript::ToolSlot Tessel::LevelController::*slot = nullptr;  // a single-tool field
    Tessel::StepScript::ToolList Tessel::LevelController::*list = nullptr;  // a list field

    bool IsList() const { return list != nullptr; }
  };

  static const std::vector<Field>& All();
  // The field of that name, or null.
  static const Field* Find(const std::string& name);
  // Where a step's tool lives, as level data names it: "actionCutHair[1]", "actionEyeDrop".
  static std::string NameOf(const Tessel::StepScript::Step& step);
  // Puts a built tool into its field (appended to a list field).
  static void Put(Tessel::LevelController& controller, const Field& field, Tessel::ActionBase& tool);
};

}  // namespace Content
