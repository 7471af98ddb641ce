#include "game/ads/StandInAdCard.h"

#include <cmath>

#include "game/ads/AppOpenAdManager.h"
#include "sdk/ads/AdListener.h"
#include "sdk/ads/IAdMediation.h"
#include "sdk/core/Services.h"

namespace Tessel {

std::string StandInAdCard::Title(Sdk::AdKind kind) {
  return std::string("Test ad \u2014 ") + (Sdk::IsRewarded(kind) ? "rewarded" : "interstitial");
}

void StandInAdCard::Awake() {
  if (card) card->SetActive(false);
  if (btnClose) btnClose->onClick.AddListener([this] { Close(); });
  Listen(Sdk::AdKind::Interstitial);
  Listen(Sdk::AdKind::Rewarded);
}

void StandInAdCard::Listen(Sdk::AdKind kind) {
  Sdk::AdListener l;
  l.onDisplayed = [this, kind](const std::string&, const Sdk::AdInfo&) { OnDisplayed(kind); };
  l.onRewardReceived = [this](const std::string&, const Sdk::AdReward&, const Sdk::AdInfo&) { OnRewarded(); };
  l.onHidden = [this](const std::string&, const Sdk::AdInfo&) { Close(); };
  l.onDisplayFailed = [this](const std::string&, const Sdk::AdError&, const Sdk::AdInfo&) { Close(); };
  Sdk::Services::Mediation().AddListener(kind, *this, std::move(l));
}

void StandInAdCard::OnDisplayed(Sdk::AdKind kind) { Display(Title(kind), Sdk::IsRewarded(kind)); }

void StandInAdCard::Update() {
  const bool showing = AppOpenAdManager::Instance().isShowingAd;
  if (showing == appOpenShown) return;
  appOpenShown = showing;
  if (showing)
    Display(kAppOpenTitle, false);
  else
    Close();
}

void StandInAdCard::Display(const std::string& title, bool rewarded) {
  if (!card) return;
  StopRoutine(running);
  card->SetActive(true);
  card->transform().SetAsLastSibling();
  if (txtTitle) txtTitle->text = title;
  if (txtCount) txtCount->text.clear();
  if (btnClose) btnClose->gameObject().SetActive(false);
  // The ad pauses nothing, but the game may be paused behind it: count in real time.
  running = StartRoutine(CountDown(rewarded));
}

// Whole seconds left, on the card, in real time; an interstitial then offers its close button.
Engine::Routine StandInAdCard::CountDown(bool rewarded) {
  const char* caption = rewarded ? "Reward in " : "Close in ";
  const float seconds = rewarded ? watchSeconds : kCloseAfterSeconds;
  for (int left = static_cast<int>(std::ceil(seconds)); left > 0; --left) {
    if (txtCount) txtCount->text = caption + std::to_string(left);
    co_await Engine::WaitRealSeconds{1};
  }
  if (rewarded) co_return;
  if (txtCount) txtCount->text.clear();
  ShowClose();
}

// Once the reward is in, the player may take the card down before the ad ends.
void StandInAdCard::OnRewarded() {
  StopRoutine(running);
  if (txtCount) txtCount->text = "Reward granted";
  ShowClose();
}

void StandInAdCard::ShowClose() {
  if (btnClose) btnClose->gameObject().SetActive(true);
}

void StandInAdCard::Close() {
  StopRoutine(running);
  if (card) card->SetActive(false);
}

}  // namespace Tessel
