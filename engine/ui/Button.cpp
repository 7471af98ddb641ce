#include "engine/ui/Button.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiLayout.h"

namespace Engine {

bool Button::Click() {
  if (!IsActiveAndEnabled() || !IsInteractable()) return false;
  onClick.Invoke();
  return true;
}

bool Button::IsInteractable() const {
  return interactable && CanvasGroup::Combined(gameObject()).interactable;
}

Vector2 Button::ScreenCenter() const { return UiLayout::ScreenCenter(transform()); }

void Button::OnEnable() { ApplyFeedback(); }

void Button::OnDisable() {
  pressed = false;
  ApplyFeedback();
}

// Interactable may be switched by any code at any time; the look follows before drawing.
void Button::LateUpdate() { ApplyFeedback(); }

void Button::SetPressed(bool isPressed) {
  pressed = isPressed;
  ApplyFeedback();
}

Graphic* Button::Target() const {
  if (targetGraphic) return targetGraphic.Get();
  const UiRegistry::Parts* parts = UiRegistry::Of(World::Current()).Find(gameObject());
  return parts ? parts->graphic : nullptr;
}

void Button::ApplyFeedback() {
  Graphic* target = Target();
  if (Graphic* old = shownOn.Get(); old && old != target) {
    old->stateTint = Color::White();
    old->stateScale = 1;
  }
  shownOn = target;
  if (!target) return;
  Color tint = Color::White();
  float scale = 1;
  if (IsActiveAndEnabled()) {
    const bool usable = IsInteractable();
    if (transition == Transition::ColorTint && !usable) tint = disabledTint;
    if (transition == Transition::ColorTint && usable && pressed) tint = pressedTint;
    if (transition == Transition::Scale && usable && pressed) scale = pressedScale;
  }
  target->stateTint = tint;
  target->stateScale = scale;
}

}  // namespace Engine
