#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "game/ui/UICanvas.h"

namespace Tessel::UI {

// The short countdown before an in-level interstitial. It pauses the game, so its own tweens
// run in real time; the first image's scale tween (2.5 s) decides when the ad goes up.
class UILoadingAds : public UICanvas {
 public:
  static constexpr float kCountSeconds = 4;
  static constexpr float kFadeSeconds = 1.5f;
  static constexpr float kShowAfterSeconds = 2.5f;
  static constexpr float kStartAlpha = 0.25f;

  Engine::Ref<Engine::Text> txtNum;
  std::vector<Engine::Ref<Engine::UiImage>> imgLoading;  // at least one

  // Starts the countdown; called right after the screen is shown.
  void Init();
  void ShowInter();

  int Count() const { return count; }

 private:
  void FadeIn(Engine::Graphic& graphic);

  int count = 0;
};

}  // namespace Tessel::UI
