#include "content/levels/ToolFields.h"

namespace Content {

namespace {

using LC = Tessel::LevelController;
using Field = ToolFields::Field;

constexpr Field Slot(const char* name, Tessel::StepScript::ToolSlot LC::*slot) {
  return {name, slot, nullptr};
}
constexpr Field List(const char* name, Tessel::StepScript::ToolList LC::*list) {
  return {name, nullptr, list};
}

}  // namespace

const std::vector<Field>& ToolFields::All() {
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

const Field* ToolFields::Find(const std::string& name) {
  for (const Field& field : All())
    if (name == field.name) return &field;
  return nullptr;
}

std::string ToolFields::NameOf(const Tessel::StepScript::Step& step) {
  for (const Field& field : All()) {
    if (step.slot && field.slot == step.slot) return field.name;
    if (step.list && field.list == step.list)
      return std::string(field.name) + "[" + std::to_string(step.index) + "]";
  }
  return "an unnamed field";
}

void ToolFields::Put(LC& controller, const Field& field, Tessel::ActionBase& tool) {
  if (field.IsList())
    (controller.*field.list).emplace_back(&tool);
  else
    controller.*field.slot = &tool;
}

}  // namespace Content
