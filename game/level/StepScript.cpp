/*
 * Holds the step order of the level types as data, which the level controller plays. MakeScripts
 * fills an array indexed by level type with tool steps, a finale and restore groups; For builds it
 * on first use and then hands out references. A step holds a tool field and a list index rather
 * than a tool, so the tool is looked up in whichever controller asks. Steps count from 1 and
 * groups name those numbers, so inserting or removing a step means renumbering the groups behind
 * it, and it shifts what an already saved step number refers to.
 */
#include "game/level/StepScript.h"

#include <array>

#include "game/level/LevelController.h"

namespace Tessel {

namespace {

using Step = StepScript::Step;
using Finale = StepScript::Finale;
using Group = StepScript::RestoreGroup;

constexpr auto choice = StepScript::Entry::Choice;
// The word final is special only in class and virtual function declarations, so it can name a
// constant here.
constexpr auto final = StepScript::Entry::Final;

// The values are withUpgrade, changeBackgroundFirst, sceneSwitches and changeSprite, in that
// order.
const Finale kUpgrade{true, false, {}, false};
const Finale kNoUpgrade{false, false, {}, false};
// The controller runs EnterNoUpgrade for this one and then sets bgFirst as the background.
const Finale kNewBackground{false, true, {}, false};

// A pair of adjacent steps restored together by the later one.
Group Pair(int earlier) { return {earlier, earlier + 1, {earlier, earlier + 1}}; }

// Works on its own copy of the step, which goes into the list. The controller runs this scene
// switch right before the tool, in play and in the replay alike.
Step AfterSceneSwitch(Step step, int sceneIndex) {
  step.sceneSwitch = sceneIndex;
  return step;
}

// Takes its arguments by value and moves them in, so a shared finale constant is copied and not
// emptied.
StepScript Script(std::vector<Step> steps, Finale finale, std::vector<Group> groups = {}) {
  StepScript script;
  script.steps = std::move(steps);
  script.finale = std::move(finale);
  script.restoreGroups = std::move(groups);
  return script;
}

// With hasScript false the controller's EnterStep returns at once, so not even the conversation or
// the finale opens.
StepScript NoScript() {
  StepScript script;
  script.hasScript = false;
  return script;
}

std::array<StepScript, StepScript::kLevelTypeCount> MakeScripts() {
  std::array<StepScript, StepScript::kLevelTypeCount> s;
  // Returns a reference so that the assignments below land in the array; a copy would be filled
  // and dropped. The cast has no range check, so each type used here must lie below
  // kLevelTypeCount.
  auto at = [&s](TypeLevel type) -> StepScript& { return s[static_cast<int>(type)]; };
  using T = TypeLevel;

  // Eleven steps, with the finale at 12. A save at 7 falls back to 6 and a save at 10 to 9, while
  // a save at 8 restores 6 and 7 together when the replay reaches 7. The offer at step 8 uses
  // actionEyeDrop, and step 11 returns to the same tool for its final stage, so both steps must
  // keep naming the same field.
  at(T::SANTA) = Script({{"actionShampoos", 0},
                         {"actionBrushHairs"},
                         {"actionWashHairs"},
                         {"actionCutHair", 0},
                         {"actionCleans", 0},
                         {"actionMoveZip", 0},
                         {"actionMedicines"},
                         {"actionEyeDrop", choice},
                         {"actionMask"},
                         {"actionCleanMask"},
                         {"actionEyeDrop", final}},
                        kUpgrade, {Pair(6), Pair(9)});
  // One group spans four steps, 4 to 7: a save at 5, 6 or 7 goes back to 4 with steps 1 to 3
  // restored, and from 8 on the four are restored in order at step 7. The final stage at 16
  // belongs to the offer at 11, both on actionRestore 1, with four other offers in between.
  at(T::DRAG_QUEEN_WHITE) = Script({{"actionCutHair", 0},
                                    {"actionShampoos", 0},
                                    {"actionWashHairs"},
                                    {"actionMoveZip", 0},
                                    {"actionMoveZip", 1},
                                    {"actionMask"},
                                    {"actionCleanMask"},
                                    {"actionCleans", 0},
                                    {"actionRestore", 0},
                                    {"actionCleans", 1},
                                    {"actionRestore", 1, choice},
                                    {"actionMakeUps", 0, choice},
                                    {"actionMakeUps", 1, choice},
                                    {"actionMakeUps", 2, choice},
                                    {"actionMakeUps", 3, choice},
                                    {"actionRestore", 1, final}},
                                   kUpgrade, {{4, 7, {4, 5, 6, 7}}});
  // No groups, so a save at 7 resumes there after actionMask has been restored at step 6. The
  // offer at 8 and the final stage at 11 share actionCleans 0.
  at(T::STRIKER) = Script({{"actionCutHair", 0},
                           {"actionCutHair", 1},
                           {"actionMoveZip", 0},
                           {"actionShampoos", 0},
                           {"actionWashHairs"},
                           {"actionMask"},
                           {"actionCleanMask"},
                           {"actionCleans", 0, choice},
                           {"actionRestore", 0},
                           {"actionRestore", 1},
                           {"actionCleans", 0, final}},
                          kUpgrade);
  at(T::PLAYMAKER) = Script({{"actionShampoos", 0},
                             {"actionShampoos", 1},
                             {"actionBrushHairs"},
                             {"actionWashHairs"},
                             {"actionCutHair", 0},
                             {"actionCutHair", 1},
                             {"actionCleans", 0},
                             {"actionMoveZip", 0},
                             {"actionMedicines"},
                             {"actionEyeDrop", final}},
                            kUpgrade, {Pair(8)});
  // The offers at 8, 10 and 11 are replayed in that order, each through EndActionUIChoose, so
  // their order here fixes which slot each one reads. The final stage at 13 uses a slot only while
  // isWatchVideo is false.
  at(T::WITCH) = Script({{"actionCutHair", 0},
                         {"actionMoveZip", 0},
                         {"actionMedicines"},
                         {"actionShampoos", 0},
                         {"actionWashHairs"},
                         {"actionToothMove"},
                         {"actionBotox"},
                         {"actionMoveEye", choice},
                         {"actionRestore", 0},
                         {"actionMakeUps", 0, choice},
                         {"actionMakeUps", 1, choice},
                         {"actionRestore", 1},
                         {"actionMoveEye", final}},
                        kUpgrade, {Pair(2)});
  // Steps 7 to 12 are six offers in a row and there is no final stage; a save at the finale, step
  // 13, replays all six.
  at(T::BRIDE) = Script({{"actionCutHair", 0},
                         {"actionCleans", 0},
                         {"actionEyeDrop"},
                         {"actionMask"},
                         {"actionCleanMask"},
                         {"actionCleans", 1},
                         {"actionMakeUps", 0, choice},
                         {"actionMakeUps", 1, choice},
                         {"actionMakeUps", 2, choice},
                         {"actionMakeUps", 3, choice},
                         {"actionMakeUps", 4, choice},
                         {"actionRestore", 0, choice}},
                        kUpgrade, {Pair(4)});
  at(T::PINK_HAIR) = Script({{"actionCleans", 0},
                             {"actionIcePack"},
                             {"actionCutHair", 0},
                             {"actionMask"},
                             {"actionCleanMask"},
                             {"actionMakeUps", 0, choice},
                             {"actionMakeUps", 1, choice},
                             {"actionMakeUps", 2, choice},
                             {"actionMakeUps", 3, choice},
                             {"actionMakeUps", 4, choice}},
                            kUpgrade, {Pair(4)});
  at(T::CLOWN) = Script({{"actionCleans", 0},
                         {"actionShampoos", 0},
                         {"actionWashHairs"},
                         {"actionToothMove", choice},
                         {"actionScar"},
                         {"actionCleans", 1},
                         {"actionMoveEye"},
                         {"actionCleans", 2},
                         {"actionRestore", 0},
                         {"actionToothMove", final}},
                        kUpgrade);
  at(T::NOVA) = Script({{"actionCleans", 0},
                        {"actionCleans", 1},
                        {"actionLipo"},
                        {"actionBotox"},
                        {"actionMakeUps", 0, choice},
                        {"actionMakeUps", 1, choice},
                        {"actionMakeUps", 2, choice},
                        {"actionMakeUps", 3, choice}},
                       kUpgrade);
  at(T::DIVA) = Script({{"actionCleans", 0},
                        {"actionMask"},
                        {"actionCleanMask"},
                        {"actionCleans", 1},
                        {"actionRestore", 0, choice},
                        {"actionMakeUps", 0, choice},
                        {"actionMakeUps", 1, choice},
                        {"actionMakeUps", 2, choice},
                        {"actionMakeUps", 3, choice},
                        {"actionRestore", 0, final}},
                       kUpgrade);
  // The only offer is the last step, 10, so only a save at the finale, 11, has a choice to replay.
  at(T::IDOL_BAND) = Script({{"actionCutHair", 0},
                             {"actionCleans", 0},
                             {"actionScar"},
                             {"actionShampoos", 0},
                             {"actionWashHairs"},
                             {"actionIcePack"},
                             {"actionCleans", 1},
                             {"actionEyeDrop"},
                             {"actionRestore", 0},
                             {"actionRestore", 1, choice}},
                            kUpgrade);
  // Three entries of actionRestore are used: 0 and 1 once each, at 4 and 7, and 2 twice, offered
  // at 8 and closed at 11.
  at(T::DRAG_QUEEN_BLACK) = Script({{"actionCutHair", 0},
                                    {"actionCleans", 0},
                                    {"actionBotox"},
                                    {"actionRestore", 0},
                                    {"actionMakeUps", 0, choice},
                                    {"actionMakeUps", 1, choice},
                                    {"actionRestore", 1},
                                    {"actionRestore", 2, choice},
                                    {"actionMakeUps", 2, choice},
                                    {"actionMoveHair"},
                                    {"actionRestore", 2, final}},
                                   kUpgrade);
  at(T::OFFICE) = Script({{"actionShampoos", 0},
                          {"actionCutHair", 0},
                          {"actionCutHair", 1},
                          {"actionCleans", 0},
                          {"actionEyeDrop"},
                          {"actionCleans", 1},
                          {"actionCleans", 2},
                          {"actionRestore", 0}},
                         kUpgrade);
  // Steps 6 and 7 are the only offers; a save at 7 replays the choice of step 6 alone and then
  // offers step 7 anew.
  at(T::AFRICAN) = Script({{"actionCleans", 0},
                           {"actionCleans", 1},
                           {"actionShampoos", 0},
                           {"actionWashHairs"},
                           {"actionToothMove"},
                           {"actionMakeUps", 0, choice},
                           {"actionMakeUps", 1, choice},
                           {"actionRestore", 0}},
                          kUpgrade);
  // The four actionRestore entries at 6 to 9 are outside the pair: a save at 8 restores steps 1
  // and 2 singly, 3 and 4 as a pair, then 5, 6 and 7 singly.
  at(T::ICE_QUEEN) = Script({{"actionFireWarm"},
                             {"actionCleans", 0},
                             {"actionMask"},
                             {"actionCleanMask"},
                             {"actionCleans", 1},
                             {"actionRestore", 0},
                             {"actionRestore", 1},
                             {"actionRestore", 2},
                             {"actionRestore", 3},
                             {"actionMakeUps", 0, choice}},
                            kUpgrade, {Pair(3)});
  // Four steps lie between the offer at 7 and its final stage at 12, and two of them, 9 and 10,
  // are offers with choice slots of their own.
  at(T::BOOK_BEAUTY) = Script({{"actionShampoos", 0},
                               {"actionBrushHairs"},
                               {"actionWashHairs"},
                               {"actionCutHair", 0},
                               {"actionCleans", 0},
                               {"actionMakeUps", 0, choice},
                               {"actionRestore", 0, choice},
                               {"actionRestore", 1},
                               {"actionMakeUps", 1, choice},
                               {"actionMakeUps", 2, choice},
                               {"actionRestore", 2},
                               {"actionRestore", 0, final}},
                              kUpgrade);
  at(T::ASIAN) = Script({{"actionZippoLeech"},
                         {"actionScar"},
                         {"actionIcePack"},
                         {"actionCleans", 0},
                         {"actionMask"},
                         {"actionCleanMask"},
                         {"actionCleans", 1},
                         {"actionMakeUps", 0, choice},
                         {"actionMakeUps", 1, choice}},
                        kUpgrade, {Pair(5)});
  // The offers at 7 to 9 are not last: actionMoveHair follows at 10, and a save there replays the
  // three choices first.
  at(T::FAIRY) = Script({{"actionShampoos", 0},
                         {"actionCutHair", 0},
                         {"actionMoveEye"},
                         {"actionMask"},
                         {"actionCleanMask"},
                         {"actionCleans", 0},
                         {"actionMakeUps", 0, choice},
                         {"actionMakeUps", 1, choice},
                         {"actionMakeUps", 2, choice},
                         {"actionMoveHair"}},
                        kUpgrade, {Pair(4)});
  at(T::MERMAID) = Script({{"actionShampoos", 0},
                           {"actionBrushHairs"},
                           {"actionWashHairs"},
                           {"actionCleans", 0},
                           {"actionCleans", 1},
                           {"actionMakeUps", 0, choice},
                           {"actionRestore", 0},
                           {"actionRestore", 1},
                           {"actionMakeUps", 1, choice},
                           {"actionRestore", 2},
                           {"actionMoveHair"}},
                          kUpgrade);
  at(T::CAT) = Script({{"actionZippoLeech"},
                       {"actionScar"},
                       {"actionShampoos", 0},
                       {"actionWashHairs"},
                       {"actionMoveZip", 0},
                       {"actionMedicines"},
                       {"actionBotox"}},
                      kUpgrade, {Pair(5)});
  at(T::GOTH_GIRL) = Script({{"actionCutHair", 0},
                             {"actionCleans", 0},
                             {"actionMask"},
                             {"actionCleanMask"},
                             {"actionMoveEye"},
                             {"actionCleans", 1},
                             {"actionMakeUps", 0, choice},
                             {"actionMakeUps", 1, choice},
                             {"actionRestore", 0, choice},
                             {"actionMakeUps", 2, choice},
                             {"actionMakeUps", 3, choice},
                             {"actionMoveHair"},
                             {"actionRestore", 0, final}},
                            kUpgrade, {Pair(3)});
  // The pair sits between the offer at 9 and its final stage at 12: a save at 11 goes back to 10,
  // with the choice of step 9 already replayed. The finale goes through EnterNoUpgrade.
  at(T::FOOT_DOWN) = Script({{"actionFireWarm"},
                             {"actionWashHairs"},
                             {"actionMoveZip", 0},
                             {"actionCutHair", 0},
                             {"actionMultiClean", 0},
                             {"actionMedicines"},
                             {"actionMultiClean", 1},
                             {"actionShampoos", 0},
                             {"actionMultiClean", 2, choice},
                             {"actionOnlyMask"},
                             {"actionCleanMask"},
                             {"actionMultiClean", 2, final}},
                            kNoUpgrade, {Pair(10)});
  // Step 4 runs scene switch 0 before its tool, and a resume at 5 or later repeats that switch
  // during the replay so the view matches. Scene switch 1 and the sprite switch belong to the
  // finale alone, so a resume at 5 does not run them.
  at(T::MOUTH) = Script({{"actionMoveTongue"},
                         {"actionSuck"},
                         {"actionMoveZip", 0},
                         AfterSceneSwitch({"actionMultiClean", 0}, 0),
                         {"actionCleans", 0}},
                        {false, false, {1}, true});
  // Of the three actionMoveZip entries only the second, at 5, is paired with actionMedicines;
  // those at 3 and 8 are restored singly.
  at(T::EAR) = Script({{"actionShampoos", 0},
                       {"actionMultiClean", 0, choice},
                       {"actionMoveZip", 0},
                       {"actionIcePack"},
                       {"actionMoveZip", 1},
                       {"actionMedicines"},
                       {"actionPokeDirt"},
                       {"actionMoveZip", 2},
                       {"actionMultiClean", 0, final}},
                      kUpgrade, {Pair(5)});
  // The offer at 3 and its final stage at 11 lie far apart, with another offer at 10. If replaying
  // the steps before 11 leaves isWatchVideo set, the replay passes over the final stage.
  at(T::FOOT_UP) = Script({{"actionZippoLeech"},
                           {"actionScar"},
                           {"actionCleans", 0, choice},
                           {"actionMoveZip", 0},
                           {"actionOnlyMask"},
                           {"actionCleanMask"},
                           {"actionMultiClean", 0},
                           {"actionMultiClean", 1},
                           {"actionRestore", 0},
                           {"actionMakeUps", 0, choice},
                           {"actionCleans", 0, final}},
                          kNoUpgrade);
  // The finale runs the sprite switch but no scene switch, and then opens without the upgrade
  // offer.
  at(T::ARMPIT) = Script({{"actionShampoos", 0},
                          {"actionMultiClean", 0},
                          {"actionCutHair", 0},
                          {"actionCutHair", 1},
                          {"actionMoveZip", 0},
                          {"actionMedicines"},
                          {"actionRestore", 0},
                          {"actionWax"}},
                         {false, false, {}, true}, {Pair(5)});
  // Pair joins only a step and the one right after it, so it does not fit actionMoveZip at 2 and
  // actionMedicines at 5; the two are restored singly.
  at(T::HAND_DOWN) = Script({{"actionWashHairs"},
                             {"actionMoveZip", 0},
                             {"actionCutHair", 0},
                             {"actionMultiClean", 0},
                             {"actionMedicines"},
                             {"actionShampoos", 0}},
                            kUpgrade);
  // The pair takes actionMoveZip 1, at step 3, directly before actionMedicines; entries 0 and 2
  // stand outside it.
  at(T::LIP_NOSE) = Script({{"actionCutHair", 0},
                            {"actionMoveZip", 0},
                            {"actionMoveZip", 1},
                            {"actionMedicines"},
                            {"actionMoveZip", 2},
                            {"actionCleans", 0},
                            {"actionMakeUps", 0, choice}},
                           kUpgrade, {Pair(3)});
  at(T::HEAD) = Script({{"actionShampoos", 0},
                        {"actionCutHair", 0},
                        {"actionCutHair", 1},
                        {"actionMultiClean", 0},
                        {"actionMoveZip", 0},
                        {"actionMoveZip", 1},
                        {"actionOnlyMask"},
                        {"actionCleanMask"},
                        {"actionMoveHair"}},
                       kNoUpgrade, {Pair(7)});
  at(T::HAND_UP) = Script({{"actionMoveZip", 0},
                           {"actionMoveZip", 1},
                           {"actionMultiClean", 0},
                           {"actionCleans", 0},
                           {"actionOnlyMask"},
                           {"actionCleanMask"},
                           {"actionShampoos", 0},
                           {"actionMultiClean", 1},
                           {"actionMakeUps", 0, choice},
                           {"actionMakeUps", 1, choice}},
                          kUpgrade);
  at(T::EYE_FACE) = Script({{"actionCleans", 0},
                            {"actionSuck"},
                            {"actionWax"},
                            {"actionMoveZip", 0},
                            {"actionMedicines"},
                            {"actionMoveZip", 1},
                            {"actionEyeDrop"}},
                           kNoUpgrade, {Pair(4)});
  at(T::MERMAID_TRUE_FACE) = NoScript();
  at(T::LV_GO_PRO) = Script({{"actionCutHair", 0},
                             {"actionMoveZip", 0},
                             {"actionMedicines"},
                             {"actionCleans", 0, choice},
                             {"actionMultiClean", 0},
                             {"actionCleans", 0, final}},
                            kNewBackground);
  // Three actionCutHair entries follow each other at 2 to 4 as separate steps, so a save at 4
  // restores entries 0 and 1 and enters entry 2.
  at(T::LV_TV) = Script({{"actionShampoos", 0},
                         {"actionCutHair", 0},
                         {"actionCutHair", 1},
                         {"actionCutHair", 2},
                         {"actionWashHairs"},
                         {"actionToothMove"}},
                        kNewBackground);
  at(T::LV_CAMERA) = Script({{"actionCutHair", 0},
                             {"actionShampoos", 0},
                             {"actionShampoos", 1},
                             {"actionBrushHairs"},
                             {"actionWashHairs"},
                             {"actionCleans", 0, choice}},
                            kNewBackground);
  // Reordering these steps also changes the tutorial: HasTutorialCaption in the level controller
  // picks captions by step number and leaves out step 2, which is actionScar here.
  at(T::GZ_BOSS) = Script({{"actionCleans", 0},
                           {"actionScar"},
                           {"actionMoveZip", 0},
                           {"actionMask"},
                           {"actionCleanMask"},
                           {"actionEyeDrop"}},
                          kNewBackground, {Pair(4)});
  at(T::GZ_ANGEL) = Script({{"actionZippoLeech"},
                            {"actionCutHair", 0},
                            {"actionCleans", 0, choice},
                            {"actionScar"},
                            {"actionMask"},
                            {"actionCleanMask"},
                            {"actionCleans", 0, final}},
                           kNewBackground, {Pair(5)});
  at(T::GZ_DJ) = Script({{"actionCleans", 0},
                         {"actionMoveZip", 0},
                         {"actionMedicines"},
                         {"actionCutHair", 0},
                         {"actionMoveEye"}},
                        kNewBackground, {Pair(2)});
  // The pair ends the script, so a save at the finale, 6, restores steps 4 and 5 together as the
  // last part of the replay.
  at(T::GZ_SPIDER) = Script({{"actionShampoos", 0},
                             {"actionCutHair", 0},
                             {"actionMultiClean", 0},
                             {"actionMoveZip", 0},
                             {"actionMedicines"}},
                            kNewBackground, {Pair(4)});
  return s;
}

}  // namespace

// Keeps a pointer into the tool table, so the entry that Named returns must outlive the step. In
// the initialisers the name before the parentheses is the member and the one inside is the
// parameter.
StepScript::Step::Step(std::string_view fieldName, int index, Entry entry)
    : field(&ToolTable::Named(fieldName)), index(index), entry(entry) {}

// Looked up anew on each call, since one script serves every controller of its level type. Callers
// must be ready for null.
ActionBase* StepScript::Step::Tool(const LevelController& controller) const {
  return field->Tool(controller, index);
}

const StepScript::RestoreGroup* StepScript::GroupOf(int step) const {
  // Both ends count as inside, and null means the step stands alone. The groups of a script do not
  // overlap, so the first match is the only one. The pointer leads into the script itself and
  // stays valid only as long as the script does.
  for (const RestoreGroup& group : restoreGroups)
    if (step >= group.first && step <= group.last) return &group;
  return nullptr;
}

const StepScript& StepScript::For(TypeLevel typeLevel) {
  // Built by the first call and not changed afterwards, so the references handed out stay valid
  // while the program runs, and the per-frame calls from the level controller cost little more
  // than the index check.
  static const std::array<StepScript, StepScript::kLevelTypeCount> scripts = MakeScripts();
  static const StepScript none = NoScript();
  const int index = static_cast<int>(typeLevel);
  // A value outside the range gets the empty script instead of reading past the array.
  return index >= 0 && index < StepScript::kLevelTypeCount ? scripts[index] : none;
}

}  // namespace Tessel
