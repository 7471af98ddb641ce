#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/scratch/ScratchMask.h"
#include "game/data/Types.h"
#include "game/level/ActionBase.h"
#include "game/level/StepScript.h"

namespace Tessel {

class EndAction;
class ActionChangeScene;
class ActionChangeSprite;

// The script of one level scene: enters the level's steps in the order of its level type
// (step 0 the conversation, 1..N the tools, N + 1 the finale), resumes at the saved step after
// putting the earlier steps' results in place, drives the current tool every frame, asks for an
// interstitial between steps and shows the tutorial captions of GZ_BOSS. Reached through the
// level manager. Tool fields are typed by the step base, so every tool plugs in.
class LevelController : public Engine::Component {
 public:
  using ToolSlot = StepScript::ToolSlot;
  using ToolList = StepScript::ToolList;

  static constexpr const char* kInterPlacement = "inter_done_action";
  static constexpr const char* kInterStartKey = "config_level_start_show_inter_ads";
  static constexpr int kInterStartDefault = 3;
  // The switch fields, which the step scripts enter between steps rather than as steps.
  static constexpr const char* kSceneSwitchField = "actionChangeScene";
  static constexpr const char* kSpriteSwitchField = "actionChangeSprite";

  // Set by designers; a level fills only the fields its script uses.
  TypeLevel typeLevel = TypeLevel::SANTA;
  Engine::Ref<Tessel::EndAction> endAction;
  std::vector<Engine::Ref<Engine::ScratchMask>> scratchMasks;
  ToolList actionShampoos;
  ToolSlot actionBrushHairs;
  ToolSlot actionWashHairs;
  ToolList actionCutHair;
  ToolSlot actionMoveHair;
  ToolList actionCleans;
  ToolList actionMultiClean;
  ToolList actionRestore;
  ToolList actionMakeUps;
  ToolSlot actionEyeDrop;
  ToolSlot actionMoveEye;
  ToolSlot actionMask;
  ToolSlot actionOnlyMask;
  ToolSlot actionCleanMask;
  ToolList actionMoveZip;
  ToolSlot actionToothMove;
  ToolSlot actionMoveTongue;
  ToolSlot actionMedicines;
  ToolSlot actionBotox;
  ToolSlot actionLipo;
  ToolSlot actionSuck;
  ToolSlot actionPokeDirt;
  ToolSlot actionWax;
  std::vector<Engine::Ref<ActionChangeScene>> actionChangeScene;
  Engine::Ref<ActionChangeSprite> actionChangeSprite;
  ToolSlot actionIcePack;
  ToolSlot actionZippoLeech;
  ToolSlot actionFireWarm;
  ToolSlot actionScar;

  // State.
  int numNow = 0;         // 0 conversation, 1..N tools, N + 1 finale
  bool isZoomOut = true;  // the camera shows the whole body
  int numChoose = 0;      // item picked on the open choice screen
  bool isStopUI = false;  // an item was picked; the tool that opened the screen takes it
  int sttChoose = 0;      // choice slots used so far in this level
  bool isWatchVideo = false;

  // Starts the level: at step 0, or at the saved step "NumNow" with earlier results in place.
  void Enter();
  // Finishes the current step and enters the next one.
  void NextEnter();
  // Every frame in the late-update pass while a level is played and the game is not paused.
  void UpdateInGame();
  // Puts the results of steps 1..numNow − 1 in place; may move `numNow` back to replay a group.
  void EndAction(int numNow);

  const StepScript& Script() const { return StepScript::For(typeLevel); }
  // The tool of the current step, or null on the conversation, the finale or a missing tool.
  ActionBase* CurrentTool() const;

 protected:
  // The screens and the ad facade the script talks to; tests watch them here.
  virtual void ShowConversation();
  virtual void ShowTutorial(int index);
  virtual void CloseTutorial();
  virtual void RequestInterstitial(const std::string& placement);

 private:
  bool InterstitialAllowed() const;
  void EnterStep(int step);
  void EnterTool(const StepScript::Step& step);
  void EnterFinale();
  void ClearLeftovers();
  void RestoreStep(int step);
  void RestoreTool(const StepScript::Step& step);
  void EnterSceneSwitch(int index);
  void EnterSpriteSwitch();
  ActionBase* ToolOf(const StepScript::Step& step, int number) const;
  void ResetCamera();
};

}  // namespace Tessel
