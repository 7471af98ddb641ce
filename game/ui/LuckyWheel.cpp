#include "game/ui/LuckyWheel.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"
#include "game/ads/AdManager.h"
#include "game/audio/SoundManager.h"
#include "game/core/GameManager.h"
#include "game/data/Helper.h"
#include "game/data/PlayerDataManager.h"
#include "game/data/Profile.h"
#include "game/services/Analytics.h"
#include "game/ui/PopupDialogCanvas.h"
#include "game/ui/WaitingCanvas.h"

namespace Tessel::UI {

using Utilities::Helper;

namespace {

const Engine::OperationTable<LuckyWheel> operations{
    {"Init", &LuckyWheel::Init},
    {"OnClickBtnFreeSpin", &LuckyWheel::OnClickBtnFreeSpin},
    {"OnClickBtnVideoSpin", &LuckyWheel::OnClickBtnVideoSpin},
    {"OnCompleteRotate", &LuckyWheel::OnCompleteRotate},
    {"OnRewardVideo", &LuckyWheel::OnRewardVideo},
    {"OnBackPressed", &LuckyWheel::OnBackPressed},
};

constexpr const char* analyticSource = "lucky_wheel";

SoundManager* Sound() { return SoundManager::Instance(); }

void AddGold(int amount) {
  if (GameManager* manager = GameManager::Instance())
    manager->Profile().AddGold(amount, analyticSource);
  else
    Profile().AddGold(amount, analyticSource);
}

void Toast(const char* text) {
  if (PopupDialogCanvas* dialog = PopupDialogCanvas::Instance()) dialog->Show(text);
}

void HideWaiting() {
  if (WaitingCanvas* waiting = WaitingCanvas::Instance()) waiting->Hide();
}

}  // namespace

bool LuckyWheel::Invoke(std::string_view operation) { return operations.Call(*this, operation); }

void LuckyWheel::Awake() {
  UICanvas::Awake();
  auto bind = [this](const Engine::Ref<Engine::Button>& button, void (LuckyWheel::*handler)()) {
    if (!button) return;
    button->onClick.AddListener([target = Engine::Ref<LuckyWheel>(this), handler] {
      if (LuckyWheel* self = target.Get()) (self->*handler)();
    });
  };
  bind(btnFreeSpin, &LuckyWheel::OnClickBtnFreeSpin);
  bind(btnVideoSpin, &LuckyWheel::OnClickBtnVideoSpin);
}

void LuckyWheel::Show(bool isShown, bool isHideMain) {
  UICanvas::Show(isShown, isHideMain);
  if (isShown) Init();
}

void LuckyWheel::OnBackPressed() {
  UICanvas::OnBackPressed();
  if (SoundManager* sound = Sound()) sound->PlaySoundButton();
}

void LuckyWheel::Init() {
  PlayerDataManager* data = PlayerDataManager::Instance();
  if (!data || !data->DataLuckyWheel) {
    Engine::Log::Warning("LuckyWheel.Init: no PlayerDataManager with a wheel catalogue; nothing to show");
    return;
  }
  isCoutdown = false;
  if (PayPendingPrize()) return;  // paying it prepares the screen again
  const auto& prizes = data->DataLuckyWheel->ListDataRewrds;
  for (size_t i = 0; i < prizes.size() && i < listItemRewards.size(); ++i)
    if (RewardLuckyWheel* label = listItemRewards[i].Get()) label->Init(prizes[i]);

  const bool isFree = data->GetFreeSpin();
  SetUsable(btnFreeSpin, isFree && !isSpinning);
  if (objClockFreeSpin) objClockFreeSpin->SetActive(!isFree);
  SetupFreeRewards();
  if (!isFree) SetupTimeWaitFreeSpin();
  SetupDailyVideo();
}

void LuckyWheel::SetupFreeRewards() {
  PlayerDataManager& data = *PlayerDataManager::Instance();
  const auto& milestones = data.DataLuckyWheel->ListDataReceiveFrees;
  for (size_t i = 0; i < listItemFreeSpin.size() && i < milestones.size(); ++i)
    if (ItemFreeReward* marker = listItemFreeSpin[i].Get()) marker->Init(milestones[i]);
  const int spins = data.GetNumberWatchVideoSpin();
  if (txtNumberWatchVideo) txtNumberWatchVideo->text = std::to_string(spins);
  const float fill = std::min(static_cast<float>(spins) / ItemFreeReward::barSpins, 1.0f);
  if (rectPointNumberWatchVideoSpin) rectPointNumberWatchVideoSpin->anchoredPosition = {fill * WidthBar, 55};
  if (imgBarProcessWatchVideo) imgBarProcessWatchVideo->fillAmount = fill;
}

void LuckyWheel::SetupTimeWaitFreeSpin() {
  const std::string stored = PlayerDataManager::Instance()->GetTimeLoginSpinFreeWheel();
  // An unreadable time counts as long past. A clock set back never makes the wait longer
  // than the 30 minutes the spin comes back after.
  const int64_t since = Helper::SecondsSince(stored).value_or(freeSpinWaitSeconds);
  totalTimeReset = static_cast<int>(std::clamp<int64_t>(freeSpinWaitSeconds - since, 0, freeSpinWaitSeconds));
  if (totalTimeReset <= 0) {
    totalTimeReset = 0;
    if (objClockFreeSpin) objClockFreeSpin->SetActive(false);
    SetUsable(btnFreeSpin, !isSpinning);
    return;
  }
  isCoutdown = true;
  ShowClockText();
  if (objClockFreeSpin) objClockFreeSpin->SetActive(true);
}

void LuckyWheel::SetupDailyVideo() {
  PlayerDataManager& data = *PlayerDataManager::Instance();
  Helper::RefillDailyVideoSpins(data);
  const int left = data.GetNumberWatchDailyVideo();
  if (txtNumberDaily) txtNumberDaily->text = std::to_string(left);
  SetUsable(btnVideoSpin, left > 0 && !isSpinning);
}

void LuckyWheel::ShowClockText() {
  if (txtClockFreeSpin)
    txtClockFreeSpin->text = Helper::FormatTime(totalTimeReset / 60, totalTimeReset % 60, true);
}

void LuckyWheel::Update() {
  if (!isCoutdown) return;
  _time += Engine::Time::unscaledDeltaTime();
  if (_time < 1) return;
  _time = 0;
  totalTimeReset -= 1;
  if (totalTimeReset <= 0) EndCountdown();
  ShowClockText();
}

void LuckyWheel::EndCountdown() {
  totalTimeReset = 0;
  isCoutdown = false;
  // A wheel still turning keeps both buttons off; its stop prepares the screen again.
  SetUsable(btnFreeSpin, !isSpinning);
  if (objClockFreeSpin) objClockFreeSpin->SetActive(false);
}

void LuckyWheel::SetUsable(const Engine::Ref<Engine::Button>& button, bool usable) {
  if (Engine::Button* b = button.Get()) b->interactable = usable;
}

// ----- spins -----

void LuckyWheel::OnClickBtnFreeSpin() {
  PlayerDataManager* data = PlayerDataManager::Instance();
  if (isSpinning || !data) return;
  if (SoundManager* sound = Sound()) sound->PlaySoundButton();
  // The used spin, its time and the spin count stand or fall together.
  const auto batch = PlayerDataManager::SaveTogether();
  data->SetFreeSpin(false);
  data->SetTimeLoginSpinFreeWheel(Helper::LocalNowText());
  StartRotateWheel(true);
  totalTimeReset = freeSpinWaitSeconds;
  isCoutdown = true;
}

void LuckyWheel::OnClickBtnVideoSpin() {
  if (isSpinning) return;
  if (SoundManager* sound = Sound()) sound->PlaySoundButton();
  if (WaitingCanvas* waiting = WaitingCanvas::Instance()) waiting->Show("", nullptr, waitingTimeout);
  StartRoutine(WaitVideo());
}

Engine::Routine LuckyWheel::WaitVideo() {
  RewardAdStatus status = RewardAdStatus::NoVideoNoInterstitialReward;
  float elapsed = 0;
  float sinceLastTry = 1;  // the first frame tries at once
  const auto onRewarded = [target = Engine::Ref<LuckyWheel>(this)] {
    if (LuckyWheel* self = target.Get()) self->OnRewardVideo();
  };
  while (true) {
    elapsed += Engine::Time::deltaTime();
    sinceLastTry += Engine::Time::deltaTime();
    if (sinceLastTry > videoRetrySeconds) {
      sinceLastTry = 0;
      AdManager* ads = AdManager::Instance();
      status = ads ? ads->ShowAdsReward(onRewarded, std::string(Helper::video_reward_lucky_wheel), false)
                   : RewardAdStatus::NoVideoNoInterstitialReward;
      if (status != RewardAdStatus::NoVideoNoInterstitialReward) {
        HideWaiting();
        if (status == RewardAdStatus::NoInternet) {
          Toast("No Internet!");
          Analytics::LogEventByName("Monetize_reward_no_internet");
          Analytics::LogEventByName("Monetize_interstitial_no_internet");
        }
        co_return;
      }
    }
    co_await Engine::NextFrame{};
    if (elapsed >= videoWaitSeconds && status == RewardAdStatus::NoVideoNoInterstitialReward) {
      HideWaiting();
      Toast("No Video!");
      Analytics::LogEventByName("Monetize_no_reward");
      Analytics::LogEventByName("Monetize_no_reward_no_interstitial");
      co_return;
    }
  }
}

void LuckyWheel::OnRewardVideo() {
  if (isShow) StartRotateWheel(false);
}

void LuckyWheel::StartRotateWheel(bool isFree) {
  PlayerDataManager* data = PlayerDataManager::Instance();
  if (isSpinning || !data || !data->DataLuckyWheel) return;
  const int s = data->DataLuckyWheel->GetIdLuckyWheel();
  if (s < 0) return;  // a wheel without prizes (logged by the catalogue)
  if (SoundManager* sound = Sound()) sound->PlaySoundSpin();
  isSpinning = true;
  SetUsable(btnFreeSpin, false);
  SetUsable(btnVideoSpin, false);
  slotWheel = s;
  // Ends at 45 × s modulo 360, which brings label s under the pointer. The short-way rotation
  // would turn at most half a circle and drop the five whole turns, so the wheel turns the
  // whole amount from its angle brought back into one circle.
  angleTarget = {0, 0, -(NUMBER_ROTATE_AROUND * 360.0f + (NUMBER_PIECE_OF_WHEEL - s) * 45.0f)};
  if (Engine::Transform* turning = wheel.Get()) {
    turning->localEulerAngles.z = std::fmod(turning->localEulerAngles.z, 360.0f);
    Engine::Tweens::LocalRotate(*turning, angleTarget.z, TIME_ROTATE, Engine::RotateMode::FastBeyond360)
        .SetEase(Engine::Ease::InOutCubic)
        .SetLink(*this)
        .OnComplete([this] { OnCompleteRotate(); });
  } else {
    OnCompleteRotate();
  }
  const auto batch = PlayerDataManager::SaveTogether();
  data->SetWheelPrizePending(s);
  if (!isFree) data->SetNumberWatchDailyVideo(std::max(data->GetNumberWatchDailyVideo() - 1, 0));
  data->SetNumberWatchVideoSpin(data->GetNumberWatchVideoSpin() + 1);
}

void LuckyWheel::OnCompleteRotate() {
  PlayerDataManager* data = PlayerDataManager::Instance();
  if (!isSpinning || !data || !data->DataLuckyWheel) return;
  isSpinning = false;
  PayPrize(*data);
  Init();
}

bool LuckyWheel::PayPendingPrize() {
  PlayerDataManager& data = *PlayerDataManager::Instance();
  const int pending = data.GetWheelPrizePending();
  if (isSpinning || pending < 0) return false;
  slotWheel = pending;
  if (Engine::Transform* turning = wheel.Get()) turning->localEulerAngles.z = 45.0f * pending;
  Engine::Log::Info("LuckyWheel: paying the prize of a spin that was cut short");
  PayPrize(data);
  Init();
  return true;
}

void LuckyWheel::PayPrize(PlayerDataManager& data) {
  // The prize and the end of the pending mark stand or fall together.
  const auto batch = PlayerDataManager::SaveTogether();
  data.SetWheelPrizePending(-1);
  const auto& prizes = data.DataLuckyWheel->ListDataRewrds;
  if (slotWheel >= 0 && slotWheel < static_cast<int>(prizes.size())) {
    const DataRewardLuckyWheel& p = prizes[slotWheel];
    if (p.Type == TypeGift::GOLD) {
      AddGold(p.Amount);
      if (SoundManager* sound = Sound()) sound->PlaySoundReward();
    } else if (const auto type = p.Equipment()) {
      if (data.GetUnlockSkin(*type, p.IdType)) {
        AddGold(p.NumberCoinReplace);
        if (SoundManager* sound = Sound()) sound->PlaySoundReward();
      } else {
        data.SetUnlockSkin(*type, p.IdType);  // also equips it
      }
    }
  }
}

}  // namespace Tessel::UI
