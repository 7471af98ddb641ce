#pragma once

#include <string>

#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/core/Singleton.h"
#include "game/ui/UICanvas.h"

namespace Tessel::UI {

// The short message the reward flows show ("No Video!", "No Internet!") with a close button.
class PopupDialogCanvas : public Singleton<PopupDialogCanvas, UICanvas> {
 public:
  using UICanvas::Show;

  Engine::Ref<Engine::Text> text;
  Engine::Ref<Engine::Button> btnClose;

  void Show(const std::string& txt);
  void Hide();

 protected:
  void OnAwake() override;
};

}  // namespace Tessel::UI
