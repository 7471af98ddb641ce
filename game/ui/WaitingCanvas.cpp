#include "game/ui/WaitingCanvas.h"

#include "engine/core/GameObject.h"

namespace Tessel::UI {

void WaitingCanvas::OnAwake() {
  if (!isShow) Hide();
}

void WaitingCanvas::Show(const std::string& txt, std::function<void()> timeoutAction, float timeout) {
  isShow = true;
  StopRoutine(timeOutDisposable);
  if (text) text->text = txt;
  gameObject().SetActive(true);
  timeOutDisposable = StartRoutine(Engine::Routine::Delay(
      timeout, [this, timeoutAction = std::move(timeoutAction)] { TimeOut(timeoutAction); }));
}

void WaitingCanvas::TimeOut(const std::function<void()>& timeoutAction) {
  // Hiding ends the routine this runs in, so keep the action off its frame first.
  const std::function<void()> action = timeoutAction;
  Hide();
  if (action) action();
}

void WaitingCanvas::Hide() {
  if (!IsAlive()) return;
  gameObject().SetActive(false);
  isShow = false;
  StopRoutine(timeOutDisposable);
}

}  // namespace Tessel::UI
