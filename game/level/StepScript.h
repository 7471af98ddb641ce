#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Ref.h"
#include "game/data/Types.h"
#include "game/level/ActionBase.h"
#include "game/level/ToolTable.h"

namespace Tessel {

class LevelController;

// The fixed order of procedure steps of one level type, as data: which tool of the level
// controller each step uses and how it is entered, how the finale is entered, and which
// adjacent steps a resumed level restores and replays together.
class StepScript {
 public:
  using ToolSlot = ToolTable::ToolSlot;
  using ToolList = ToolTable::ToolList;

  enum class Entry { Enter, Choice, Final };  // Enter, EnterUIChoose, EnterFinal

  // One step: a tool field of the controller by its name in the tool table, with an index for
  // list fields.
  struct Step {
    Step(std::string_view fieldName, int index = 0, Entry entry = Entry::Enter);
    Step(std::string_view fieldName, Entry entry) : Step(fieldName, 0, entry) {}

    const ToolTable::Field* field;
    int index = 0;
    Entry entry = Entry::Enter;
    int sceneSwitch = -1;  // actionChangeScene entry entered first, in play and when restoring

    ActionBase* Tool(const LevelController& controller) const;
    // How level data names the step's tool: "actionCutHair[1]", "actionEyeDrop".
    std::string FieldName() const { return field->NameAt(index); }
  };

  struct Finale {
    bool withUpgrade = true;             // Enter, else EnterNoUpgrade
    bool changeBackgroundFirst = false;  // after the entry
    std::vector<int> sceneSwitches;      // actionChangeScene entries entered first
    bool changeSprite = false;           // actionChangeSprite entered first
  };

  // Steps first..last are restored by the last one, which restores the tools of `restored`
  // (steps, in order); a level saved after first and up to last resumes at first.
  struct RestoreGroup {
    int first;
    int last;
    std::vector<int> restored;
  };

  static constexpr int kLevelTypeCount = static_cast<int>(TypeLevel::GZ_SPIDER) + 1;

  bool hasScript = true;    // false: the level enters nothing, not even the conversation
  std::vector<Step> steps;  // steps 1..N
  Finale finale;
  std::vector<RestoreGroup> restoreGroups;

  int StepCount() const { return static_cast<int>(steps.size()); }
  int FinaleStep() const { return StepCount() + 1; }
  bool IsToolStep(int numNow) const { return numNow >= 1 && numNow <= StepCount(); }
  const Step& At(int numNow) const { return steps[numNow - 1]; }
  // The group that `step` belongs to, or null.
  const RestoreGroup* GroupOf(int step) const;

  static const StepScript& For(TypeLevel typeLevel);
};

}  // namespace Tessel
