#include "game/ads/AdManager.h"

#include <exception>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/platform/Reachability.h"
#include "game/ads/AppOpenAdManager.h"
#include "game/services/Analytics.h"

namespace Tessel {

void AdManager::Awake() {
  if (!instance) {
    instance = this;
    Engine::World::Current().DontDestroyOnLoad(&gameObject());
  } else if (instance.Get() != this) {
    Engine::World::Current().Destroy(&gameObject());
  }
}

void AdManager::OnDestroy() {
  if (instance.Get() == this) instance.Reset();
}

void AdManager::Init() {
  Engine::Transform* first = transform().childCount() > 0 ? transform().GetChild(0) : nullptr;
  auto* found = first ? first->gameObject().GetComponent<IMediationManager>() : nullptr;
  if (!found) {
    Engine::Log::Error("AdManager: no mediation controller on the first child object");
    return;
  }
  mediation = found;
  mediationOwner = dynamic_cast<Engine::Component*>(found);
  mediation->Init();
}

bool AdManager::IsInterstitialLoaded(ShowType type) {
  IMediationManager* m = Mediation();
  switch (type) {
    case ShowType::VIDEO_REWARD:
      if (m && m->IsLoadRewardedAd()) return true;
      if (m) m->LoadRewardedAd();
      return false;
    case ShowType::INTERSTITIAL:
      if (m && m->IsLoadInterstitial()) return true;
      if (m) m->LoadInterstitial();
      return false;
    case ShowType::NO_AD:
      if (onClosed) onClosed();
      return true;
    default:
      return false;
  }
}

bool AdManager::ShowAd(const std::string& placement, ShowType type) {
  if (!IsInterstitialLoaded(type)) {
    if (type == ShowType::INTERSTITIAL) Analytics::LogEventByName("Monetize_no_interstitial");
    return false;
  }
  if (type != ShowType::VIDEO_REWARD && type != ShowType::INTERSTITIAL) return type == ShowType::NO_AD;
  if (type == ShowType::VIDEO_REWARD)
    Mediation()->ShowRewardedAd(placement);
  else
    Mediation()->ShowInterstitial(placement);
  AppOpenAdManager::Instance().IsShowAds = false;
  return true;
}

AdManager::RewardPlan AdManager::PlanReward(Action onRewarded, const std::string& placement, bool isAutoLog) {
  IMediationManager* m = Mediation();
  if (m && m->IsLoadRewardedAd()) {
    auto watched = [onRewarded, placement] {
      Analytics::LogEventWatchVideo(placement);
      Analytics::LogEventByName(placement);
      if (onRewarded) onRewarded();
    };
    return {RewardAdStatus::ShowVideoReward, ShowType::VIDEO_REWARD, watched};
  }
  // An interstitial, not a rewarded video, is asked for: it is the one that can stand in.
  if (m) m->LoadInterstitial();
  if (isAutoLog) Analytics::LogEventByName("Monetize_no_reward");
  if (!m || !m->IsLoadInterstitial()) {
    if (isAutoLog) {
      Analytics::LogEventByName("Monetize_no_interstitial");
      Analytics::LogEventByName("Monetize_no_reward_no_interstitial");
    }
    return {RewardAdStatus::NoVideoNoInterstitialReward, ShowType::NO_AD, nullptr};
  }
  m->SetInterBackup();
  auto dismissed = [onRewarded] {
    if (onRewarded) onRewarded();
  };
  return {RewardAdStatus::ShowInterstitialReward, ShowType::INTERSTITIAL, dismissed};
}

RewardAdStatus AdManager::ShowAdsReward(Action onRewarded, const std::string& placement, bool isAutoLog) {
  if (!Engine::Reachability::IsReachable()) {
    if (isAutoLog) {
      Analytics::LogEventByName("Monetize_reward_no_internet");
      Analytics::LogEventByName("Monetize_interstitial_no_internet");
    }
    return RewardAdStatus::NoInternet;
  }
  RewardPlan plan = PlanReward(std::move(onRewarded), placement, isAutoLog);
  if (plan.status == RewardAdStatus::NoVideoNoInterstitialReward) return plan.status;
  onOpening = nullptr;
  onClosed = nullptr;
  onLeavingApplication = nullptr;
  onGetReward = std::move(plan.reward);
  ShowAd(placement, plan.kind);
  return plan.status;
}

bool AdManager::ShowBanner() {
  IMediationManager* m = Mediation();
  if (!m) return false;
  try {
    return m->ShowBanner();
  } catch (const std::exception& e) {
    Engine::Log::Warning(std::string("AdManager: showing the banner failed: ") + e.what());
    return false;
  }
}

}  // namespace Tessel
