#include "engine/backends/sdl/SdlWindow.h"

#include <SDL.h>

#include "engine/backends/raster/Viewport.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"

namespace Engine {

std::unique_ptr<SdlWindow> SdlWindow::Open(int width, int height, const std::string& title) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    Log::Error(std::string("window: no video (") + SDL_GetError() + ")");
    return nullptr;
  }
  SDL_Window* window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                                        height, SDL_WINDOW_RESIZABLE);
  if (!window) {
    Log::Error(std::string("window: cannot open (") + SDL_GetError() + ")");
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return nullptr;
  }
  return std::unique_ptr<SdlWindow>(new SdlWindow(window));
}

SdlWindow::SdlWindow(SDL_Window* window_) : window(window_) {}

SdlWindow::~SdlWindow() {
  SDL_DestroyWindow(window);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool SdlWindow::PumpEvents(Input& input) {
  SDL_Event event;
  while (SDL_PollEvent(&event)) HandleEvent(event, input);
  return !closeRequested;
}

Vector2 SdlWindow::ToPointer(int x, int y) const {
  int width = 0, height = 0;
  SDL_GetWindowSize(window, &width, &height);
  return Viewport::Fit(width, height).ToPointer({x + 0.5f, y + 0.5f});
}

void SdlWindow::SetForeground(bool value) {
  if (value == foreground) return;
  foreground = value;
  if (callbacks.onForeground) callbacks.onForeground(value);
}

void SdlWindow::Pointer(Input& input, Input::PointerKind kind, int x, int y) {
  const Vector2 position = ToPointer(x, y);
  input.Queue(kind, position);
  if (callbacks.onPointer) callbacks.onPointer(kind, position);
}

void SdlWindow::HandleEvent(const SDL_Event& event, Input& input) {
  switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
      if (event.button.button == SDL_BUTTON_LEFT)
        Pointer(input, Input::PointerKind::Down, event.button.x, event.button.y);
      break;
    case SDL_MOUSEBUTTONUP:
      if (event.button.button == SDL_BUTTON_LEFT)
        Pointer(input, Input::PointerKind::Up, event.button.x, event.button.y);
      break;
    case SDL_MOUSEMOTION:
      Pointer(input, Input::PointerKind::Move, event.motion.x, event.motion.y);
      break;
    case SDL_KEYDOWN:
      if (event.key.repeat) break;
      if (event.key.keysym.sym == SDLK_ESCAPE && callbacks.onBack) callbacks.onBack();
      if (event.key.keysym.sym == SDLK_F2 && callbacks.onToggleNetwork) callbacks.onToggleNetwork();
      if (event.key.keysym.sym == SDLK_F5 && callbacks.onReload) callbacks.onReload();
      break;
    case SDL_WINDOWEVENT:
      switch (event.window.event) {
        case SDL_WINDOWEVENT_FOCUS_GAINED:
        case SDL_WINDOWEVENT_RESTORED:
          SetForeground(true);
          break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
        case SDL_WINDOWEVENT_MINIMIZED:
          SetForeground(false);
          break;
        default:
          break;
      }
      break;
    case SDL_QUIT:
      closeRequested = true;
      if (callbacks.onClose) callbacks.onClose();
      break;
    default:
      break;
  }
}

}  // namespace Engine
