#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/input/Input.h"

struct SDL_Window;
union SDL_Event;

namespace Engine {

// The desktop game's window: portrait, resizable, the mouse as the finger. Pointer positions
// reach Input in reference-screen coordinates (origin bottom left, y up) with the letterbox
// undone, so a click lands where the picture shows it.
class SdlWindow {
 public:
  struct Callbacks {
    std::function<void(bool foreground)> onForeground;  // focus gained or lost, minimised or restored
    std::function<void()> onBack;                       // Escape, the phone's back button
    std::function<void()> onToggleNetwork;              // F2, for trying the game offline
    std::function<void()> onReload;                     // F5, for seeing a level file's edit at once
    std::function<void()> onClose;
    // Every pointer event, as queued into Input (a recording keeps them).
    std::function<void(Input::PointerKind kind, Vector2 position)> onPointer;
  };

  // Null, with one logged error, when there is no display.
  static std::unique_ptr<SdlWindow> Open(int width = 540, int height = 960,
                                         const std::string& title = "Makeover");
  ~SdlWindow();
  SdlWindow(const SdlWindow&) = delete;
  SdlWindow& operator=(const SdlWindow&) = delete;

  // Handles every waiting event. False once the window has been asked to close.
  bool PumpEvents(Input& input);
  void HandleEvent(const SDL_Event& event, Input& input);
  // A point in window coordinates as the pointer position the game reads.
  Vector2 ToPointer(int x, int y) const;

  SDL_Window* Handle() const { return window; }
  bool CloseRequested() const { return closeRequested; }
  bool Foreground() const { return foreground; }

  Callbacks callbacks;

 private:
  explicit SdlWindow(SDL_Window* window);
  void SetForeground(bool value);
  void Pointer(Input& input, Input::PointerKind kind, int x, int y);

  SDL_Window* window;
  bool closeRequested = false;
  bool foreground = true;
};

}  // namespace Engine
