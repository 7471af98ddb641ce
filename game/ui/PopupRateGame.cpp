#include "game/ui/PopupRateGame.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/audio/SoundManager.h"
#include "game/ui/WaitingCanvas.h"
#include "sdk/core/Services.h"

namespace Tessel::UI {

namespace {

constexpr float kReviewTimeout = 15;

void PlayButtonSound() {
  if (SoundManager* sound = SoundManager::Instance()) sound->PlaySoundButton();
}

void SetShown(const Engine::Ref<Engine::Button>& button, bool shown) {
  if (button) button->gameObject().SetActive(shown);
}

void HideWaiting() {
  if (WaitingCanvas* waiting = WaitingCanvas::Instance()) waiting->Hide();
}

}  // namespace

void PopupRateGame::OnAwake() {
  // Claimed here because a hidden popup is no longer found among the active objects.
  if (!IsDestroy() && !Instantiated()) SetInstance(this);
  // Made hidden without the click a Hide() plays: nobody pressed anything yet.
  if (!isShow) gameObject().SetActive(false);
  const Engine::Ref<PopupRateGame> popup(this);
  if (btnConfirm)
    btnConfirm->onClick.AddListener([popup] {
      if (PopupRateGame* self = popup.Get()) self->Confirm();
    });
  if (btnNoThanks)
    btnNoThanks->onClick.AddListener([popup] {
      if (PopupRateGame* self = popup.Get()) self->Hide();
    });
}

void PopupRateGame::OnEnable() {
  if (starsBound) return;
  starsBound = true;
  const Engine::Ref<PopupRateGame> popup(this);
  for (int k = 1; k <= static_cast<int>(listBtnStar.size()); ++k)
    if (const auto& button = listBtnStar[k - 1])
      button->onClick.AddListener([popup, k] {
        if (PopupRateGame* self = popup.Get()) self->OnClickStar(k);
      });
  ShowStars(0);
  star = 0;
}

void PopupRateGame::Show() {
  isShow = true;
  gameObject().SetActive(true);
  SetConfirmShown(false);
}

void PopupRateGame::OnClickStar(int index) {
  if (index < 1 || index > static_cast<int>(listImgStar.size())) {
    Engine::Log::Warning("rate popup: no star " + std::to_string(index));
    return;
  }
  star = index;
  ShowStars(index);
  PlayButtonSound();
  SetConfirmShown(true);
}

void PopupRateGame::Confirm() {
  if (star < 5) {
    Hide();
    return;
  }
  if (reviewing) return;  // a second tap while the review is up asks for nothing more
  StartReview();
  PlayButtonSound();
}

void PopupRateGame::Hide() {
  gameObject().SetActive(false);
  isShow = false;
  PlayButtonSound();
}

void PopupRateGame::ShowStars(int filled) {
  for (int k = 0; k < static_cast<int>(listImgStar.size()); ++k)
    if (Engine::UiImage* image = listImgStar[k].Get()) image->sprite = listSprStar[k < filled ? 1 : 0];
}

void PopupRateGame::SetConfirmShown(bool shown) {
  SetShown(btnConfirm, shown);
  SetShown(btnNoThanks, !shown);
}

void PopupRateGame::StartReview() {
  reviewing = true;
  if (WaitingCanvas* waiting = WaitingCanvas::Instance()) waiting->Show("", nullptr, kReviewTimeout);
  _reviewManager = &Sdk::Services::Review();
  const Engine::Ref<PopupRateGame> popup(this);
  _reviewManager->RequestReviewFlow(
      *this, [popup](Sdk::ReviewErrorCode code, std::optional<Sdk::ReviewTicket> ticket) {
        if (PopupRateGame* self = popup.Get()) self->OnReviewRequested(code, ticket);
      });
}

void PopupRateGame::OnReviewRequested(Sdk::ReviewErrorCode code, std::optional<Sdk::ReviewTicket> ticket) {
  if (code != Sdk::ReviewErrorCode::NoError || !ticket) {
    Engine::Log::Warning(std::string("in-app review request failed: ") + Sdk::ReviewErrorCodeName(code));
    FinishReview();
    return;
  }
  _playReviewInfo = ticket;
  const Engine::Ref<PopupRateGame> popup(this);
  _reviewManager->LaunchReviewFlow(*this, *_playReviewInfo, [popup](Sdk::ReviewErrorCode launched) {
    if (PopupRateGame* self = popup.Get()) self->OnReviewLaunched(launched);
  });
}

void PopupRateGame::OnReviewLaunched(Sdk::ReviewErrorCode code) {
  if (code != Sdk::ReviewErrorCode::NoError)
    Engine::Log::Warning(std::string("in-app review launch failed: ") + Sdk::ReviewErrorCodeName(code));
  _playReviewInfo.reset();
  FinishReview();
}

void PopupRateGame::FinishReview() {
  reviewing = false;
  HideWaiting();
  gameObject().SetActive(false);
  isShow = false;
}

}  // namespace Tessel::UI
