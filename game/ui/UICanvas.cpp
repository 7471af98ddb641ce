#include "game/ui/UICanvas.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace Tessel::UI {

Engine::RectTransform* UICanvas::Rect() {
  if (!rectLooked) {
    rect = gameObject().rectTransform();
    rectLooked = true;
  }
  return rect;
}

void UICanvas::Show(bool isShown, bool isHideMain) {
  if (isShown == isShow) {
    if (isShow) BringToFront();
    return;
  }
  isShow = isShown;
  if (!isShown) {
    Close();
    return;
  }
  BringToFront();
  gameObject().SetActive(true);
  if (ActionOpen) ActionOpen();
}

void UICanvas::OnBackPressed() { Show(false, true); }

void UICanvas::BringToFront() {
  // The rectangle is the object's transform, so this also covers a screen without one.
  if (isAutoSetSortingLayer) transform().SetAsLastSibling();
}

void UICanvas::Close() {
  if (ActionClose) ActionClose();
  if (!isDisableWhenClosed && isDestroyWhenClosed)
    Engine::World::Current().Destroy(&gameObject());
  else
    gameObject().SetActive(false);
}

}  // namespace Tessel::UI
