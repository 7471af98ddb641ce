#pragma once

#include <cstdint>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/UiFrame.h"

namespace Engine {

class Button;
class Input;
class ScrollView;

// Turns the finger into UI events, once per frame from its own Update: the finger down and up
// on the same button clicks it; moving it over a scroll view drags the view (and cancels the
// press). It only reads the input snapshot, so game code still sees every touch: a tool under
// the finger keeps moving while a button is held.
//
// One per world, kept across scene changes; Current() finds it or makes it, and every canvas
// asks for it when it is enabled.
class EventSystem : public Component {
 public:
  static EventSystem& Current();

  float dragThreshold = 20;  // reference pixels the finger moves before a press becomes a drag

  // The frame's UI handling; runs at most once per frame (Update calls it).
  void Process(const Input& input);

  // The object of the topmost raycast-target graphic under a y-up reference-screen point.
  GameObject* Raycast(Vector2 screenPoint);
  // Whether the finger's position this frame is over a raycast-target graphic.
  bool IsPointerOverUi();

  // The active, interactable button whose object is named `nameOrPathSuffix` or whose path
  // ends with "/" + it; when several match, the one drawn on top. Null if none.
  Button* FindClickable(std::string_view nameOrPathSuffix);

  Button* pressedButton() const { return pressed.Get(); }
  ScrollView* draggedView() const { return dragging ? dragTarget.Get() : nullptr; }

 protected:
  void Update() override;
  void OnDisable() override;

 private:
  void PointerDown(Vector2 p);
  void PointerMoved(Vector2 p);
  void PointerUp(Vector2 p);
  void ReleasePress();
  Button* ButtonUnder(Vector2 p) const;

  UiFrame frame;
  int64_t processedFrame = -1;
  Ref<Button> pressed;
  Ref<ScrollView> dragTarget;
  bool dragging = false;
  Vector2 pressPosition;
  Vector2 lastPosition;
};

}  // namespace Engine
