#include "game/tools/cleaning/ActionMakeUp.h"

#include <algorithm>
#include <string>

#include "engine/anim/SkeletonFigure.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/render/SpriteRenderer.h"
#include "game/audio/SoundManager.h"
#include "game/data/PlayerDataManager.h"
#include "game/level/LevelController.h"
#include "game/tools/common/ExitSlide.h"
#include "game/tools/common/ToolScreens.h"

namespace Tessel {

namespace {

const Engine::OperationTable<ActionMakeUp> kOperations{
    {"OnClickBtnNext", &ActionMakeUp::OnClickBtnNext},
    {"End", &ActionMakeUp::End},
};

template <class T>
T At(const std::vector<T>& list, size_t index, T fallback) {
  return index < list.size() ? list[index] : fallback;
}

// Lashes, eyebrows and hair dye keep the tool's look; the others show the colour on the tool.
bool ToolShowsColour(TypeActionMakeUp type) {
  return type == TypeActionMakeUp::LIPSTICK || type == TypeActionMakeUp::CHEEK ||
         type == TypeActionMakeUp::EYESHADOW;
}

void SetSortingOrder(Engine::ScratchMask& mask, int order) {
  Engine::SpriteRenderer* sprite =
      mask.surface ? mask.surface.Get() : mask.GetComponent<Engine::SpriteRenderer>();
  if (sprite) sprite->sortingOrder = order;
}

}  // namespace

void ActionMakeUp::EnterUIChoose() {
  for (const auto& mask : scratchMasks)
    if (mask) mask->SetErasePoint(tranformCheck.Get());
  SetUpUIChoose();
  ToolScreens::CloseTutorial();
}

void ActionMakeUp::SetUpUIChoose() {
  std::vector<ToolScreens::Card> cards;
  const size_t count = std::min<size_t>(spriteUIs.size(), ToolScreens::kCardCount);
  for (size_t k = 0; k < count; ++k)
    cards.push_back({spriteUIs[k], At(isVideo, k, false), At(numScale, k, 1.0f)});
  ToolScreens::OpenOffer(cards);
  if (!isTouchBtn) {
    // The first showing offers the colours only.
    ToolScreens::HideNext();
    isTouchBtn = true;
    return;
  }
  // The colour just applied cannot be picked again at once.
  ToolScreens::HidePickButton(PickedColour());
  ToolScreens::ShowNext([tool = Engine::Ref<ActionMakeUp>(this)] {
    if (tool) tool->OnClickBtnNext();
  });
  ToolScreens::CloseTutorial();
}

void ActionMakeUp::UpdateInGame() {
  if (LevelController* controller = Controller(); controller && controller->isStopUI)
    TakePickedColour(*controller);
  if (!isStartUpdate) return;
  Engine::ScratchMask* picked = MaskOf(PickedColour());
  UpdateStroke(picked);
  MoveMouse();
  if (picked) picked->UpdateMask();
}

void ActionMakeUp::TakePickedColour(LevelController& controller) {
  controller.isStopUI = false;
  // The tool slid away and was hidden at the end of the previous colour.
  if (Engine::Transform* tool = ObjectUpdate.Get()) tool->gameObject().SetActive(true);
  Enter();
  for (const auto& mask : scratchMasks) {
    if (!mask) continue;
    if (isReplaceChoose)
      SetSortingOrder(*mask, kUnderSortingOrder);
    else
      mask->gameObject().SetActive(false);
  }
  const int colour = controller.numChoose;
  if (ToolShowsColour(typeActionMakeUp)) ShowToolColour(colour);
  if (Engine::ScratchMask* mask = MaskOf(colour)) {
    mask->gameObject().SetActive(true);
    mask->ResetMask();
    SetSortingOrder(*mask, kPickedSortingOrder);
  }
  ToolScreens::ShowFootTutorial(controller);
}

void ActionMakeUp::ShowToolColour(int colour) {
  Engine::Transform* tool = ObjectUpdate.Get();
  Engine::SkeletonFigure* figure =
      tool ? tool->gameObject().GetComponentInChildren<Engine::SkeletonFigure>(true) : nullptr;
  if (!figure || colour < 0 || colour >= static_cast<int>(nameSkinSpine.size())) {
    Engine::Log::Warning("ActionMakeUp on " + gameObject().name + ": no tool skin for colour " +
                         std::to_string(colour));
    return;
  }
  figure->SetSkin(nameSkinSpine[colour]);
  figure->SetSlotsToSetupPose();
  figure->Refresh();
}

// Decided on the touch of the previous frame, as for the cleaning tools.
void ActionMakeUp::UpdateStroke(Engine::ScratchMask* picked) {
  SoundManager* sound = SoundManager::Instance();
  if (checkPoints && checkPoints->isFullDone) {
    StopTouchMove();
    End();
  } else if (isTouch && picked && picked->IsErasing()) {
    PlayStrokeSound();
  } else if (sound) {
    sound->StopFootStep();
  }
}

void ActionMakeUp::PlayStrokeSound() {
  SoundManager* sound = SoundManager::Instance();
  if (!sound) return;
  switch (typeActionMakeUp) {
    case TypeActionMakeUp::LIPSTICK:
    case TypeActionMakeUp::HAIR_DYLING:
      sound->PlaySoundSonMoi();
      break;
    case TypeActionMakeUp::CHEEK:
      sound->PlaySoundDanhMa();
      break;
    case TypeActionMakeUp::EYESHADOW:
      sound->PlaySoundMatNuoc();
      break;
    case TypeActionMakeUp::LASHES:
      sound->PlaySoundMascara();
      break;
    case TypeActionMakeUp::EYEBROW:
      sound->PlaySoundDanhMi();
      break;
  }
}

void ActionMakeUp::Check() {
  if (checkPoints && tranformCheck) checkPoints->CheckFullPoints(tranformCheck->position());
}

void ActionMakeUp::End() {
  if (SoundManager* sound = SoundManager::Instance()) sound->StopFootStep();
  ExitSlide::Start(*this, [tool = Engine::Ref<ActionMakeUp>(this)] {
    if (tool) tool->AfterSlide();
  });
  const int colour = PickedColour();
  if (Engine::ScratchMask* mask = MaskOf(colour)) mask->ShowWhole();
  if (colour >= 1 || Engine::Random::Value() <= kFirstColourPraiseChance) ToolScreens::Praise();
}

// One colour is done: the panel comes back, now with Next.
void ActionMakeUp::AfterSlide() {
  if (checkPoints) checkPoints->ResetCheckPoint();
  SetUpUIChoose();
  if (Engine::Transform* tool = ObjectUpdate.Get()) tool->gameObject().SetActive(false);
}

void ActionMakeUp::OnClickBtnNext() {
  if (isDoneAction) return;
  isDoneAction = true;
  ToolScreens::CloseOffer();
  if (SoundManager* sound = SoundManager::Instance()) sound->PlaySoundButton();
  if (LevelController* controller = Controller()) {
    if (PlayerDataManager* data = PlayerDataManager::Instance())
      data->SetNumChooseNow(controller->sttChoose, controller->numChoose);
    controller->sttChoose += 1;
  }
  NextLevel();
}

void ActionMakeUp::EndAction() {
  for (const auto& mask : scratchMasks)
    if (mask) mask->gameObject().SetActive(false);
  LevelController* controller = Controller();
  if (!controller) return;
  const PlayerDataManager* data = PlayerDataManager::Instance();
  if (Engine::ScratchMask* mask = MaskOf(data ? data->GetNumChooseNow(controller->sttChoose) : 0)) {
    mask->gameObject().SetActive(true);
    mask->ShowWhole();
  }
  controller->sttChoose += 1;
}

int ActionMakeUp::PickedColour() const {
  const LevelController* controller = Controller();
  return controller ? controller->numChoose : 0;
}

Engine::ScratchMask* ActionMakeUp::MaskOf(int colour) const {
  Engine::ScratchMask* mask =
      colour >= 0 && colour < static_cast<int>(scratchMasks.size()) ? scratchMasks[colour].Get() : nullptr;
  if (!mask && warnings.First("mask " + std::to_string(colour)))
    Engine::Log::Warning("ActionMakeUp on " + gameObject().name + ": no mask for colour " +
                         std::to_string(colour));
  return mask;
}

bool ActionMakeUp::Invoke(std::string_view operation) {
  return kOperations.Call(*this, operation) || ActionBase::Invoke(operation);
}

std::vector<Engine::Vector3> ActionMakeUp::PendingTargets() const { return PendingOf(checkPoints.Get()); }

bool ActionMakeUp::IsGoalReached() const { return ReachedOf(checkPoints.Get()); }

}  // namespace Tessel
