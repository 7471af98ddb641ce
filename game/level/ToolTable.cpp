#include "game/level/ToolTable.h"

#include <stdexcept>

#include "game/level/LevelController.h"

namespace Tessel {

namespace {

using LC = LevelController;
using Field = ToolTable::Field;

constexpr Field Slot(const char* name, ToolTable::ToolSlot LC::*slot) { return {name, slot, nullptr}; }
constexpr Field List(const char* name, ToolTable::ToolList LC::*list) { return {name, nullptr, list}; }

}  // namespace

const std::vector<Field>& ToolTable::All() {
  static const std::vector<Field> fields{
      List("actionShampoos", &LC::actionShampoos),
      Slot("actionBrushHairs", &LC::actionBrushHairs),
      Slot("actionWashHairs", &LC::actionWashHairs),
      List("actionCutHair", &LC::actionCutHair),
      Slot("actionMoveHair", &LC::actionMoveHair),
      List("actionCleans", &LC::actionCleans),
      List("actionMultiClean", &LC::actionMultiClean),
      List("actionRestore", &LC::actionRestore),
      List("actionMakeUps", &LC::actionMakeUps),
      Slot("actionEyeDrop", &LC::actionEyeDrop),
      Slot("actionMoveEye", &LC::actionMoveEye),
      Slot("actionMask", &LC::actionMask),
      Slot("actionOnlyMask", &LC::actionOnlyMask),
      Slot("actionCleanMask", &LC::actionCleanMask),
      List("actionMoveZip", &LC::actionMoveZip),
      Slot("actionToothMove", &LC::actionToothMove),
      Slot("actionMoveTongue", &LC::actionMoveTongue),
      Slot("actionMedicines", &LC::actionMedicines),
      Slot("actionBotox", &LC::actionBotox),
      Slot("actionLipo", &LC::actionLipo),
      Slot("actionSuck", &LC::actionSuck),
      Slot("actionPokeDirt", &LC::actionPokeDirt),
      Slot("actionWax", &LC::actionWax),
      Slot("actionIcePack", &LC::actionIcePack),
      Slot("actionZippoLeech", &LC::actionZippoLeech),
      Slot("actionFireWarm", &LC::actionFireWarm),
      Slot("actionScar", &LC::actionScar),
  };
  return fields;
}

const Field* ToolTable::Find(std::string_view name) {
  for (const Field& field : All())
    if (name == field.name) return &field;
  return nullptr;
}

const Field& ToolTable::Named(std::string_view name) {
  if (const Field* field = Find(name)) return *field;
  throw std::logic_error("the tool table has no field '" + std::string(name) + "'");
}

ActionBase* Field::Tool(const LevelController& controller, int index) const {
  if (!IsList()) return (controller.*slot).Get();
  const ToolList& tools = controller.*list;
  return index >= 0 && index < static_cast<int>(tools.size()) ? tools[index].Get() : nullptr;
}

void Field::Put(LevelController& controller, ActionBase* tool) const {
  if (IsList())
    (controller.*list).emplace_back(tool);
  else
    controller.*slot = tool;
}

std::string Field::NameAt(int index) const {
  return IsList() ? std::string(name) + "[" + std::to_string(index) + "]" : std::string(name);
}

}  // namespace Tessel
