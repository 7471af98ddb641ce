#pragma once

#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/ads/IMediationManager.h"
#include "game/data/Types.h"

namespace Tessel {

// The one way the game asks for advertisements: loading checks, showing, and the rewarded-video
// request with its fallback to an interstitial. It holds the mediation controller, found on its
// first child object, and the listener slots the controller calls back through. It lives for
// the whole run.
class AdManager : public Engine::Component {
 public:
  using Action = std::function<void()>;

  static AdManager* Instance() { return instance.Get(); }

  IMediationManager* Mediation() const { return mediationOwner ? mediation : nullptr; }

  // Filled by the rewarded request; the controller calls it when the reward is earned.
  Action onGetReward;
  Action onOpening;
  Action onClosed;
  Action onLeavingApplication;

  // Starts the mediation controller; once per run, from the start-up sequence.
  void Init();
  // Whether an ad of this kind can be shown now; asks for a load when it cannot.
  bool IsInterstitialLoaded(ShowType type);
  // True when an ad was handed to the mediation controller.
  bool ShowAd(const std::string& placement, ShowType type);
  RewardAdStatus ShowAdsReward(Action onRewarded, const std::string& placement, bool isAutoLog);
  bool ShowBanner();

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  // The plan chosen by the readiness check of a rewarded request.
  struct RewardPlan {
    RewardAdStatus status;
    ShowType kind;
    Action reward;
  };
  RewardPlan PlanReward(Action onRewarded, const std::string& placement, bool isAutoLog);

  inline static Engine::Ref<AdManager> instance;
  IMediationManager* mediation = nullptr;
  Engine::Ref<Engine::Component> mediationOwner;  // the component behind `mediation`
};

}  // namespace Tessel
