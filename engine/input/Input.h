#pragma once

#include <vector>

#include "engine/core/Math.h"

namespace Engine {

// The pointer as the finger. Positions are in screen space: the 1080 x 1920 reference screen,
// origin bottom left, y up (back ends convert window pixels and undo letterboxing).
class Input {
 public:
  enum class PointerKind { Down, Move, Up };
  struct PointerEvent {
    PointerKind kind;
    Vector2 position;
  };

  // Back ends and the simulator queue raw events; the frame loop takes a snapshot at its start.
  void Queue(PointerKind kind, Vector2 position);
  void BeginFrame();
  void Clear();

  bool down = false;  // went down this frame
  bool held = false;
  bool up = false;  // went up this frame
  Vector2 position;
  // Where the finger last went down. A press and a move can land in one frame; a grab belongs
  // to the point pressed, not to where the finger is at the frame's end.
  Vector2 pressPosition;

  // Game-side access to the current world's snapshot.
  static bool GetMouseButtonDown(int button = 0);
  static bool GetMouseButton(int button = 0);
  static bool GetMouseButtonUp(int button = 0);
  static Vector2 mousePosition();
  static Vector2 mouseDownPosition();

 private:
  std::vector<PointerEvent> pending;
  bool pressed = false;
};

// The reference screen the game is laid out on.
struct Screen {
  static constexpr int width = 1080;
  static constexpr int height = 1920;
};

}  // namespace Engine
