#include "game/ads/UILoadingAds.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "game/ads/AdManager.h"
#include "game/ads/TesselAdManager.h"
#include "game/core/GameManager.h"

namespace Tessel::UI {

void UILoadingAds::FadeIn(Engine::Graphic& graphic) {
  graphic.color = Engine::Color{1, 1, 1, kStartAlpha};
  Engine::Tweens::Fade(graphic, 1, kFadeSeconds).SetUpdate(true);
}

void UILoadingAds::Init() {
  count = 3;
  Engine::Tweens::To(*this, count, 0, kCountSeconds).SetUpdate(true).OnUpdate([this] {
    if (txtNum) txtNum->text = std::to_string(count);
  });
  if (txtNum) {
    txtNum->text = std::to_string(count);
    FadeIn(*txtNum);
  }
  if (GameManager* gm = GameManager::Instance()) gm->Pause();
  bool first = true;
  for (const auto& image : imgLoading) {
    if (!image) continue;
    FadeIn(*image);
    if (!first) continue;
    first = false;
    Engine::Tweens::Scale(image->transform(), Engine::Vector3{1, 1, 1}, kShowAfterSeconds)
        .SetUpdate(true)
        .SetLink(*this)
        .OnComplete([this] { ShowInter(); });
  }
  // Without an image nothing would ever time the countdown; go on at once rather than freeze.
  if (first) {
    Engine::Log::Error("UILoadingAds: no loading image; showing the interstitial at once");
    ShowInter();
  }
}

void UILoadingAds::ShowInter() {
  if (GameManager* gm = GameManager::Instance()) {
    gm->Resume();
    gm->ResetTimeOpenAds();
  }
  if (AdManager* ads = AdManager::Instance())
    ads->ShowAd(TesselAdManager::kInterInGame, ShowType::INTERSTITIAL);
  OnBackPressed();
}

}  // namespace Tessel::UI
