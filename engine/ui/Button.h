#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/UiEvent.h"

namespace Engine {

class Graphic;

// A tappable UI element. The event system clicks it when the finger goes down and comes up on
// it; while held, its target graphic shows the press (darker tint, or a slight shrink).
class Button : public Component {
 public:
  enum class Transition { None, ColorTint, Scale };

  UiEvent<> onClick;
  bool interactable = true;
  Transition transition = Transition::ColorTint;
  Ref<Graphic> targetGraphic;  // null: the graphic on this object
  Color pressedTint{0.78f, 0.78f, 0.78f, 1};
  Color disabledTint{0.78f, 0.78f, 0.78f, 0.5f};
  float pressedScale = 0.95f;

  // A scripted click: runs onClick if the button is active and interactable.
  bool Click();
  // Its own flag and every canvas group above it.
  bool IsInteractable() const;
  bool isPressed() const { return pressed; }
  // The centre of its rectangle on the reference screen, y up.
  Vector2 ScreenCenter() const;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;

 private:
  friend class EventSystem;
  void SetPressed(bool isPressed);
  void ApplyFeedback();
  Graphic* Target() const;

  bool pressed = false;
  Ref<Graphic> shownOn;  // the graphic currently carrying this button's feedback
};

}  // namespace Engine
