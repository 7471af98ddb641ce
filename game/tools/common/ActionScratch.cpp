#include "game/tools/common/ActionScratch.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/audio/SoundManager.h"
#include "game/data/PlayerDataManager.h"
#include "game/level/LevelController.h"
#include "game/tools/common/ExitSlide.h"
#include "game/tools/common/ToolScreens.h"

namespace Tessel {

namespace {

const Engine::OperationTable<ActionScratch> kOperations{
    {"OnClickBtnNext", &ActionScratch::OnClickBtnNext},
    {"End", &ActionScratch::End},
};

void SaveChoice(int slot, int value) {
  if (PlayerDataManager* data = PlayerDataManager::Instance())
    data->SetNumChooseNow(slot, value);
  else
    Engine::Log::Warning("A choice was made without a PlayerDataManager; it is not saved");
}

int SavedChoice(int slot) {
  const PlayerDataManager* data = PlayerDataManager::Instance();
  return data ? data->GetNumChooseNow(slot) : 0;
}

}  // namespace

void ActionScratch::Enter() {
  ActionBase::Enter();
  for (Engine::ScratchMask* mask : Masks()) mask->SetErasePoint(tranformCheck.Get());
}

void ActionScratch::EnterUIChoose() {
  isDoneAction = false;
  isNextLevel = false;
  if (LevelController* controller = Controller()) controller->numChoose = 1;
  ToolScreens::OpenOffer({{spriteUIs, isVideo, numScale}});
  ToolScreens::ShowNext([tool = Engine::Ref<ActionScratch>(this)] {
    if (tool) tool->OnClickBtnNext();
  });
  OnOfferOpened();
}

void ActionScratch::EnterFinal() {
  LevelController* controller = Controller();
  if (!controller) {
    Engine::Log::Warning("ActionScratch.EnterFinal: no level controller");
    return;
  }
  if (!controller->isWatchVideo) {
    EnterUIChoose();
    return;
  }
  // An item was taken earlier in this level: this offer counts as taken, shown or not.
  SaveChoice(controller->sttChoose, 0);
  controller->NextEnter();
}

void ActionScratch::EndAction() { FinishMasks(); }

// The offer's answer is in the slot: 0 took the item, anything else skipped it.
void ActionScratch::EndActionUIChoose() {
  LevelController* controller = Controller();
  if (!controller) return;
  if (SavedChoice(controller->sttChoose) == 0) {
    FinishMasks();
    controller->isWatchVideo = true;
  }
  controller->sttChoose += 1;
}

void ActionScratch::UpdateInGame() {
  if (LevelController* controller = Controller(); controller && controller->isStopUI)
    TakePickedItem(*controller);
  if (!isStartUpdate) return;
  // Decided on the touch of the previous frame: the last hit happens in the drag below.
  if (checkPoints && checkPoints->isFullDone) {
    StopTouchMove();
    End();
  } else if (!isTouch || !IsScratching()) {
    StopStroke();
  } else {
    StartStroke();
  }
  MoveMouse();
  for (Engine::ScratchMask* mask : Masks()) mask->UpdateMask();
}

void ActionScratch::TakePickedItem(LevelController& controller) {
  SaveChoice(controller.sttChoose, controller.numChoose);
  isDoneAction = true;
  controller.isWatchVideo = true;
  controller.isStopUI = false;
  Enter();
  controller.sttChoose += 1;
  OnItemTaken(controller);
}

void ActionScratch::Check() {
  if (checkPoints && tranformCheck) checkPoints->CheckFullPoints(tranformCheck->position());
}

void ActionScratch::OnClickBtnNext() {
  if (isDoneAction) return;
  isDoneAction = true;
  ToolScreens::CloseOffer();
  if (SoundManager* sound = SoundManager::Instance()) sound->PlaySoundButton();
  LevelController* controller = Controller();
  if (controller) {
    SaveChoice(controller->sttChoose, controller->numChoose);
    controller->sttChoose += 1;
  }
  NextLevel();
}

void ActionScratch::End() {
  StopStroke();
  ExitSlide::Start(*this);
  FinishMasks();
  PraiseAtEnd();
}

bool ActionScratch::IsScratching() const {
  for (const Engine::ScratchMask* mask : Masks())
    if (mask->IsErasing()) return true;
  return false;
}

void ActionScratch::StartStroke() { PlayStrokeSound(); }

void ActionScratch::StopStroke() {
  if (SoundManager* sound = SoundManager::Instance()) sound->StopFootStep();
}

std::vector<Engine::ScratchMask*> ActionScratch::LiveMasks(
    const std::vector<Engine::Ref<Engine::ScratchMask>>& masks) {
  std::vector<Engine::ScratchMask*> live;
  for (const auto& mask : masks)
    if (mask) live.push_back(mask.Get());
  return live;
}

void ActionScratch::HideMask(Engine::ScratchMask& mask) { mask.gameObject().SetActive(false); }

void ActionScratch::ShowMaskWhole(Engine::ScratchMask& mask) { mask.ShowWhole(); }

void ActionScratch::PraiseSometimes(float chance) {
  if (Engine::Random::Value() <= chance) ToolScreens::Praise();
}

bool ActionScratch::Invoke(std::string_view operation) {
  return kOperations.Call(*this, operation) || ActionBase::Invoke(operation);
}

std::vector<Engine::Vector3> ActionScratch::PendingTargets() const { return PendingOf(checkPoints.Get()); }

bool ActionScratch::IsGoalReached() const { return ReachedOf(checkPoints.Get()); }

}  // namespace Tessel
