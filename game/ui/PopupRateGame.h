#pragma once

#include <array>
#include <optional>

#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiImage.h"
#include "game/core/Singleton.h"
#include "game/ui/UICanvas.h"
#include "sdk/review/IReview.h"
#include "sdk/review/ReviewTicket.h"

namespace Tessel::UI {

// "Rate us": five stars. Five stars start the platform's in-app review behind the waiting
// overlay; fewer stars only close the popup. The win screen calls Show() once per installation.
// Made on first use from the template "Popup/PopupRateGame" when the scene holds none.
class PopupRateGame : public Singleton<PopupRateGame, UICanvas> {
 public:
  using UICanvas::Show;

  // Set by designers.
  Engine::Ref<Engine::Button> btnConfirm;
  Engine::Ref<Engine::Button> btnNoThanks;
  std::array<Engine::Ref<Engine::Button>, 5> listBtnStar;
  std::array<Engine::Ref<Engine::UiImage>, 5> listImgStar;
  std::array<Engine::SpritePtr, 2> listSprStar;  // 0 empty, 1 filled

  int star = 0;  // stars chosen, 0 … 5

  void Show();
  void Confirm();
  void Hide();
  void OnClickStar(int index);  // 1 … 5

  // The review in flight (the routine's state), for the state report and tests.
  bool IsReviewing() const { return reviewing; }

 protected:
  void OnAwake() override;
  void OnEnable() override;

 private:
  void ShowStars(int filled);
  void SetConfirmShown(bool shown);
  void StartReview();
  void OnReviewRequested(Sdk::ReviewErrorCode code, std::optional<Sdk::ReviewTicket> ticket);
  void OnReviewLaunched(Sdk::ReviewErrorCode code);
  void FinishReview();

  Sdk::IReview* _reviewManager = nullptr;
  std::optional<Sdk::ReviewTicket> _playReviewInfo;
  bool starsBound = false;
  bool reviewing = false;
};

}  // namespace Tessel::UI
