/*
 * Walks a level through the steps of its script. Enter resets the per-level state, replays the
 * results of the steps before the saved one, then sets numNow one back so that NextEnter can enter
 * that step just as in normal play. NextEnter advances and saves numNow and hands over to the
 * conversation, a tool or the finale; UpdateInGame then drives whichever tool numNow points at.
 * The scripts are shared and read-only, so the progress lives in numNow and the choice state of
 * this component.
 */
#include "game/level/LevelController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "game/ads/TesselAdManager.h"
#include "game/core/GameManager.h"
#include "game/core/LevelManager.h"
#include "game/data/PlayerDataManager.h"
#include "game/level/EndAction.h"
#include "game/services/VeltoRemoteConfig.h"
#include "game/tools/eyes/EyeAnim.h"
#include "game/tools/switches/ActionChangeScene.h"
#include "game/tools/switches/ActionChangeSprite.h"
#include "game/ui/UIConversation.h"
#include "game/ui/UITut.h"

namespace Tessel {

namespace {

UI::UiController* Screens() {
  const GameManager* gameManager = GameManager::Instance();
  return gameManager ? gameManager->UiController() : nullptr;
}

// GZ_BOSS teaches its tools: caption index numNow − 1 on these steps, none on the others.
bool HasTutorialCaption(TypeLevel typeLevel, int numNow) {
  // Steps 1 and 3 to 6 get captions 0 and 2 to 5; step 2, the conversation and the finale at 7 get
  // none.
  if (typeLevel != TypeLevel::GZ_BOSS) return false;
  return numNow == 1 || (numNow >= 3 && numNow <= 6);
}

}  // namespace

void LevelController::Enter() {
  // The replay goes through the choice slots from the first one, so the count has to be back at 0
  // before EndAction runs. isWatchVideo is cleared early for a like reason: RestoreTool reads it.
  sttChoose = 0;
  for (const auto& mask : scratchMasks)
    if (mask) mask->ResetMask();
  isWatchVideo = false;
  isZoomOut = true;
  ResetCamera();

  const PlayerDataManager* data = PlayerDataManager::Instance();
  numNow = data ? data->GetNumNow() : 0;
  if (numNow == 0)
    if (GameManager* gameManager = GameManager::Instance()) gameManager->ResetTimeOpenAds();
  // Takes a copy of numNow but may lower the member itself. In GZ_BOSS a save at step 5 falls
  // inside the pair 4 and 5: numNow becomes 4, steps 1 to 3 are restored, the decrement gives 3
  // and NextEnter enters step 4.
  EndAction(numNow);
  numNow -= 1;
  NextEnter();
}

void LevelController::ResetCamera() {
  Engine::Camera* camera = ActionBase::MainCamera();
  if (!camera) return;
  camera->transform().SetPosition(ActionBase::kWholeBodyPosition);
  camera->orthographicSize = ActionBase::kZoomOutSize;
}

bool LevelController::InterstitialAllowed() const {
  const GameManager* gameManager = GameManager::Instance();
  // numNow is still the step being left, so no ad is asked for when the conversation ends or when
  // a level starts at step 0 or 1; a resume at step 2 or later can ask for one.
  if (numNow <= 0 || !gameManager) return false;
  return gameManager->DataLevel().DisplayLevel() >=
         VeltoRemoteConfig::GetIntConfig(kInterStartKey, kInterStartDefault);
}

void LevelController::NextEnter() {
  if (InterstitialAllowed()) RequestInterstitial(kInterPlacement);
  numNow += 1;
  // Saved before the step is entered, so a level left halfway through a step resumes at that step.
  if (PlayerDataManager* data = PlayerDataManager::Instance()) data->SetNumNow(numNow);
  if (HasTutorialCaption(typeLevel, numNow))
    ShowTutorial(numNow - 1);
  else
    CloseTutorial();
  EnterStep(numNow);
}

void LevelController::EnterStep(int step) {
  const StepScript& script = Script();
  if (!script.hasScript) return;
  if (step == 0)
    ShowConversation();
  else if (script.IsToolStep(step))
    EnterTool(script.At(step));
  else if (step == script.FinaleStep())
    EnterFinale();
}

ActionBase* LevelController::ToolOf(const StepScript::Step& step, int number) const {
  ActionBase* tool = step.Tool(*this);
  if (!tool)
    Engine::Log::Warning("LevelController: step " + std::to_string(number) + " of " + ToString(typeLevel) +
                         " has no tool in this level");
  return tool;
}

void LevelController::EnterTool(const StepScript::Step& step) {
  // Switched before the tool is looked up, so the view changes even when the tool is missing.
  if (step.sceneSwitch >= 0) EnterSceneSwitch(step.sceneSwitch);
  ActionBase* tool = ToolOf(step, numNow);
  if (!tool) return;
  switch (step.entry) {
    case StepScript::Entry::Enter:
      tool->Enter();
      break;
    case StepScript::Entry::Choice:
      tool->EnterUIChoose();
      break;
    case StepScript::Entry::Final:
      tool->EnterFinal();
      break;
  }
}

void LevelController::ClearLeftovers() {
  // Goes over the whole tool table, not just the fields this level's script uses. A single slot
  // counts as one entry, read at index 0.
  for (const ToolTable::Field& field : ToolTable::All()) {
    const std::size_t count = field.IsList() ? (this->*field.list).size() : 1;
    for (std::size_t i = 0; i < count; ++i)
      if (ActionBase* tool = field.Tool(*this, static_cast<int>(i))) tool->ClearLeftovers();
  }
}

void LevelController::EnterFinale() {
  // Foam a level never rinses stays off the finished look and its photo.
  ClearLeftovers();
  const StepScript::Finale& finale = Script().finale;
  for (int index : finale.sceneSwitches) EnterSceneSwitch(index);
  if (finale.changeSprite) EnterSpriteSwitch();
  // Qualified because the member function EndAction hides the class of the same name here.
  Tessel::EndAction* end = endAction.Get();
  if (!end) {
    Engine::Log::Warning("LevelController: the level has no finale");
    return;
  }
  if (finale.withUpgrade)
    end->Enter();
  else
    end->EnterNoUpgrade();
  // Needed after EnterNoUpgrade, which leaves the top bar's background alone.
  if (finale.changeBackgroundFirst) end->ChangeBackgroundFirst();
}

void LevelController::EnterSceneSwitch(int index) {
  ActionChangeScene* change =
      index < static_cast<int>(actionChangeScene.size()) ? actionChangeScene[index].Get() : nullptr;
  if (change)
    change->Enter();
  else
    Engine::Log::Warning("LevelController: " + ToString(typeLevel) + " has no " + kSceneSwitchField + "[" +
                         std::to_string(index) + "]; the view stays");
}

void LevelController::EnterSpriteSwitch() {
  if (ActionChangeSprite* change = actionChangeSprite.Get())
    change->Enter();
  else
    Engine::Log::Warning("LevelController: " + ToString(typeLevel) + " has no " + kSpriteSwitchField +
                         "; the picture stays");
}

void LevelController::UpdateInGame() {
  const GameManager* gameManager = GameManager::Instance();
  if (!gameManager || gameManager->isStopUpdate || !gameManager->isInGame) return;
  const LevelManager* levelManager = LevelManager::Instance();
  EyeAnim* eyes = levelManager ? levelManager->eyeAnim.Get() : nullptr;
  if (eyes && eyes->gameObject().activeInHierarchy()) eyes->UpdateInGame();
  if (ActionBase* tool = CurrentTool()) tool->UpdateInGame();
}

ActionBase* LevelController::CurrentTool() const {
  const StepScript& script = Script();
  // Gives no warning for a missing tool: this runs every frame, and EnterTool has already warned
  // once.
  return script.IsToolStep(numNow) ? script.At(numNow).Tool(*this) : nullptr;
}

void LevelController::EndAction(int savedStep) {
  const StepScript& script = Script();
  for (const StepScript::RestoreGroup& group : script.restoreGroups) {
    // A save at the group's first step needs no move back, as nothing of the group is done yet.
    if (savedStep > group.first && savedStep <= group.last) {
      savedStep = group.first;
      numNow = group.first;
    }
  }
  // A save at the finale, N + 1, restores all N steps. The conversation gives -1 and step 1 gives
  // 0, so then the loop does not run.
  const int last = std::min(savedStep - 1, script.StepCount());
  for (int step = 1; step <= last; ++step) RestoreStep(step);
}

void LevelController::RestoreStep(int step) {
  const StepScript& script = Script();
  const StepScript::RestoreGroup* group = script.GroupOf(step);
  if (!group) {
    RestoreTool(script.At(step));
    return;
  }
  // EndAction never stops inside a group, so the last step is reached whenever the first one is,
  // and the group's whole list is restored there in one go.
  if (step != group->last) return;
  for (int restored : group->restored) RestoreTool(script.At(restored));
}

// A step uses a choice slot in the replay exactly when it used one in play, so every later
// step reads its own slot (the slots a level stored are its record for the photo).
void LevelController::RestoreTool(const StepScript::Step& step) {
  if (step.sceneSwitch >= 0) EnterSceneSwitch(step.sceneSwitch);
  ActionBase* tool = step.Tool(*this);
  if (!tool) {
    Engine::Log::Warning("LevelController: a restored step of " + ToString(typeLevel) + " has no tool");
    return;
  }
  switch (step.entry) {
    case StepScript::Entry::Enter:
      tool->EndAction();
      break;
    case StepScript::Entry::Choice:
      tool->EndActionUIChoose();
      break;
    case StepScript::Entry::Final:
      // After a taken item the final stage showed nothing and kept the slot where it was.
      if (!isWatchVideo) tool->EndActionUIChoose();
      break;
  }
}

void LevelController::ShowConversation() {
  if (UI::UIConversation* conversation = Screens() ? Screens()->uiConversation.Get() : nullptr)
    conversation->Show(true, true);
  else
    Engine::Log::Warning("LevelController: no conversation screen; the level waits at step 0");
}

void LevelController::ShowTutorial(int index) {
  if (UI::UITut* tutorial = Screens() ? Screens()->uiTut.Get() : nullptr) tutorial->Init(index);
}

void LevelController::CloseTutorial() {
  if (UI::UITut* tutorial = Screens() ? Screens()->uiTut.Get() : nullptr) tutorial->Close();
}

void LevelController::RequestInterstitial(const std::string& placement) {
  TesselAdManager::ShowInterstitial(placement);
}

}  // namespace Tessel
