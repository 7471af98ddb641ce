#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Transform.h"

namespace Tessel::UI {

// Base of every screen and popup. Showing brings the screen in front of its siblings, activates
// it and runs ActionOpen; hiding runs ActionClose and deactivates it (or destroys it, for a
// screen made to be thrown away). Screens override Show to prepare themselves after the base.
class UICanvas : public Engine::Component {
 public:
  bool isDestroyWhenClosed = false;
  bool isDisableWhenClosed = true;
  bool isAutoSetSortingLayer = true;
  std::function<void()> ActionOpen;
  std::function<void()> ActionClose;

  bool IsShow() const { return isShow; }
  // The screen's rectangle; null when its object has a plain transform.
  Engine::RectTransform* Rect();

  // isHideMain is for screens that hide the main screens behind them; the base ignores it.
  virtual void Show(bool isShown, bool isHideMain);
  virtual void OnBackPressed();

 protected:
  void Awake() override {}

  bool isShow = false;

 private:
  void BringToFront();
  void Close();

  Engine::RectTransform* rect = nullptr;
  bool rectLooked = false;
};

}  // namespace Tessel::UI
