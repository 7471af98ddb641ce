#pragma once

#include <functional>
#include <string>

#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "engine/ui/Text.h"
#include "game/core/Singleton.h"
#include "game/ui/UICanvas.h"

namespace Tessel::UI {

// A spinner over everything while the game waits for an outside answer. It gives up by itself
// after its time-out; only the latest time-out counts.
class WaitingCanvas : public Singleton<WaitingCanvas, UICanvas> {
 public:
  using UICanvas::Show;

  Engine::Ref<Engine::Text> text;

  void Show(const std::string& txt, std::function<void()> timeoutAction, float timeout);
  void Hide();
  bool IsWaiting() const { return timeOutDisposable.IsRunning(); }

 protected:
  void OnAwake() override;

 private:
  void TimeOut(const std::function<void()>& timeoutAction);

  Engine::RoutineHandle timeOutDisposable;
};

}  // namespace Tessel::UI
