#pragma once

#include <string_view>

#include "engine/core/Ref.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tween/DesignerTween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "game/ui/UICanvas.h"

namespace Tessel::UI {

// The screen over a level being played: the level number, the home button, and the praise
// pop-up (confetti, a praise picture and a voice line) when a step is done well.
class UIInGame : public UICanvas {
 public:
  // Set by designers.
  Engine::Ref<Engine::Button> BtnHome;
  Engine::Ref<Engine::Text> txtCurentLevel;
  Engine::Ref<Engine::UiImage> imgCamThan;
  // On the praise picture: the pop-in plays whenever its object becomes active; the fade-out
  // is played by a designer binding (FadeImg), and its end calls TweenDone.
  Engine::Ref<Engine::DesignerTween> tweenScale;
  Engine::Ref<Engine::DesignerTween> tweenFade;
  Engine::Ref<Engine::ParticleSystem> psConfetti1;
  Engine::Ref<Engine::ParticleSystem> psConfetti2;

  bool isTurnOn = false;  // the home button may act: set on every showing, cleared by its tap

  // The base show, never hiding the main screens; showing also runs Init.
  void Show(bool isShown, bool isHideMain) override;
  void Init();  // the level number and the home button's handler
  // The praise pop-up with praise picture `num` (0, 1 or 2).
  void ScaleImg(int num);
  void PlayFxConfetti1();
  void FadeImg();
  void TweenDone();
  void OnClickBtnHome();

  bool Invoke(std::string_view operation) override;

 private:
  bool ShowPraisePicture(int num);  // false for an index without a picture
};

}  // namespace Tessel::UI
