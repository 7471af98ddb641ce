/*
 * Ties the window's events to the game's platform state and, when there is one, to the recording.
 * Handlers that do both record first, stamped with the game time. The callbacks keep the host by
 * reference and the other objects by pointer, so all of them must outlive the callbacks.
 */
#include "app/makeover/WindowBindings.h"

#include "app/host/GameHost.h"
#include "app/host/Recording.h"
#include "content/levels/LevelReload.h"
#include "engine/backends/sdl/SdlWindow.h"
#include "engine/core/Log.h"
#include "engine/platform/AppState.h"
#include "engine/platform/Reachability.h"
#include "engine/render/TextureCache.h"

namespace Desktop {

void WindowBindings::Connect(Engine::SdlWindow& window, Host::GameHost& host, Host::Recording* recording,
                             Engine::TextureCache* textures) {
  // Inputs reach the game at the start of its next frame: the game time it has reached now.
  auto now = [&host] { return host.running() ? host.world().time.unscaledTime : 0.0; };
  window.callbacks.onForeground = [recording, now](bool foreground) {
    if (recording) recording->Focus(now(), foreground);
    Engine::AppState::SetPaused(!foreground);
  };
  window.callbacks.onBack = [recording, now] {
    if (recording) recording->Back(now());
    Engine::AppState::PressBack();
  };
  window.callbacks.onToggleNetwork = [recording, now] {
    // Worked out once, so the recording holds the very state that is set and not just a toggle.
    const bool on = !Engine::Reachability::IsReachable();
    if (recording) recording->Network(now(), on);
    Engine::Reachability::SetReachable(on);
    Engine::Log::Always(Engine::LogLevel::Info, on ? "network: on" : "network: off (F2 to turn it on)");
  };
  // This handler only records; it passes nothing on to the game.
  window.callbacks.onPointer = [recording, now](Engine::Input::PointerKind kind, Engine::Vector2 position) {
    if (recording) recording->Pointer(now(), kind, position);
  };
  window.callbacks.onReload = [recording, now, textures] {
    if (recording) recording->Reload(now());
    // Textures are dropped only when Reload returns an empty result, so that changed art is loaded
    // again.
    if (Content::LevelReload::Reload().empty() && textures) textures->Clear();
  };
}

}  // namespace Desktop
