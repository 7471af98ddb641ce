#pragma once

#include <functional>

#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "game/ui/UICanvas.h"

namespace Tessel::UI {

// The privacy-consent question, asked once per installation at the first start. The start-up
// sequence calls IsChecked(); on false it sets ActionClose (the UICanvas close action) to go on
// with the start-up once the player answers. Built by content/ads/PopupBuilder (BuildConsent).
class PopupGDPR : public UICanvas {
 public:
  // Set by designers; content names them btnAgree and btnNoAgree.
  Engine::Ref<Engine::Button> btnAgree;
  Engine::Ref<Engine::Button> btnNoAgree;

  static constexpr const char* kShowKey = "showGDPR";    // 1 once the popup has been shown
  static constexpr const char* kAgreeKey = "agreeGDPR";  // 1 agreed, 2 declined; absent before

  // True when the question was asked before. Otherwise records it as asked (so a quit before the
  // answer does not ask again), shows the popup and answers false.
  bool IsChecked();
  void OnClickAgree();
  void OnClikNoAgree();  // the name is the studio's

 protected:
  void Awake() override;

 private:
  void Answer(int answer);
};

}  // namespace Tessel::UI
