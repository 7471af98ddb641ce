#pragma once

#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/routine/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "game/ui/ItemFreeReward.h"
#include "game/ui/RewardLuckyWheel.h"
#include "game/ui/UICanvas.h"

namespace Tessel {
class PlayerDataManager;
}

namespace Tessel::UI {

// The lucky wheel: eight prizes, a free spin that comes back 30 minutes after it was used, a
// daily allowance of spins for rewarded videos, and a ten-step bar of spins on which milestone
// items are granted. The wheel turns for 3 s and the prize is given when it stops; a spin cut
// short (the game killed while it turns) is paid the next time the wheel opens.
class LuckyWheel : public UICanvas {
 public:
  static constexpr int NUMBER_PIECE_OF_WHEEL = 8;  // segments of 45°
  static constexpr int NUMBER_ROTATE_AROUND = 5;   // full turns added to a spin
  static constexpr float TIME_ROTATE = 3;          // seconds per spin
  static constexpr int freeSpinWaitSeconds = 1800;
  static constexpr float videoWaitSeconds = 2;  // no answer by then: "No Video!"
  static constexpr float videoRetrySeconds = 0.5f;
  static constexpr float waitingTimeout = 15;

  // Set by designers.
  Engine::Ref<Engine::Transform> wheel;
  Engine::Ref<Engine::Button> btnFreeSpin;
  Engine::Ref<Engine::Button> btnVideoSpin;
  std::vector<Engine::Ref<RewardLuckyWheel>> listItemRewards;  // in the catalogue's prize order
  std::vector<Engine::Ref<ItemFreeReward>> listItemFreeSpin;   // one per milestone
  Engine::Ref<Engine::Text> txtNumberDaily;                    // video spins left today
  Engine::Ref<Engine::Text> txtNumberWatchVideo;               // total spins
  Engine::Ref<Engine::UiImage> imgBarProcessWatchVideo;
  Engine::Ref<Engine::RectTransform> rectPointNumberWatchVideoSpin;
  Engine::Ref<Engine::GameObject> objClockFreeSpin;
  Engine::Ref<Engine::Text> txtClockFreeSpin;
  float WidthBar = 755;

  // Runtime.
  int slotWheel = 0;
  Engine::Vector3 angleTarget;
  int totalTimeReset = 0;  // seconds until the free spin
  bool isCoutdown = false;
  float _time = 0;

  // The base show; showing also runs Init.
  void Show(bool isShown, bool isHideMain) override;
  void Init();
  void OnClickBtnFreeSpin();
  void OnClickBtnVideoSpin();
  void StartRotateWheel(bool isFree);
  void OnCompleteRotate();
  void OnRewardVideo();
  void OnBackPressed() override;

  bool IsSpinning() const { return isSpinning; }

  bool Invoke(std::string_view operation) override;

 protected:
  void Awake() override;
  void Update() override;

 private:
  void SetupFreeRewards();
  void SetupTimeWaitFreeSpin();
  void SetupDailyVideo();
  void ShowClockText();
  void EndCountdown();
  bool PayPendingPrize();
  void PayPrize(PlayerDataManager& data);
  void SetUsable(const Engine::Ref<Engine::Button>& button, bool usable);
  Engine::Routine WaitVideo();

  bool isSpinning = false;
};

}  // namespace Tessel::UI
