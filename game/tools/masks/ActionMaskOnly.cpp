#include "game/tools/masks/ActionMaskOnly.h"

#include "engine/time/Time.h"
#include "game/audio/SoundManager.h"
#include "game/tools/common/ExitSlide.h"
#include "game/tools/common/ToolScreens.h"

namespace Tessel {

namespace {

const Engine::OperationTable<ActionMaskOnly> kOperations{{"ShowUIMask", &ActionMaskOnly::ShowUIMask}};

}  // namespace

void ActionMaskOnly::UpdateInGame() {
  CountRelaxation();
  UpdateStroke();
}

// The time is counted in frame time from ShowUIMask, and runs out once.
void ActionMaskOnly::CountRelaxation() {
  if (!isStartUI || timeMask <= 0) return;
  timeMask -= Engine::Time::deltaTime();
  if (timeMask <= 0) RelaxationOver();
}

void ActionMaskOnly::RelaxationOver() {
  StopToolSound();
  ToolScreens::ShowMaskRest(false);
  NextLevel();
}

void ActionMaskOnly::FinishPainting() {
  StopToolSound();
  ShowMaskWhole();
  // The brush leaves; the step goes on under the mask.
  ExitSlide::Start(*this, [] {});
}

void ActionMaskOnly::End() {
  FinishPainting();
  ShowUIMask();
}

void ActionMaskOnly::ShowUIMask() {
  if (SoundManager* sound = SoundManager::Instance()) sound->PlaySoundThuGian();
  isStartUI = true;
  timeMask = kRelaxSeconds;
  ToolScreens::ShowMaskRest(true);
  HideCovered();
}

void ActionMaskOnly::EndAction() {
  HideCovered();
  // The wiping step after it finds the mask it takes off.
  ShowMaskWhole();
}

void ActionMaskOnly::HideCovered() {
  for (const auto& object : objOff)
    if (object) object->SetActive(false);
}

void ActionMaskOnly::PlayStrokeSound() {
  if (SoundManager* sound = SoundManager::Instance()) sound->PlaySoundBoiMask();
}

bool ActionMaskOnly::Invoke(std::string_view operation) {
  return kOperations.Call(*this, operation) || ActionMaskBase::Invoke(operation);
}

}  // namespace Tessel
