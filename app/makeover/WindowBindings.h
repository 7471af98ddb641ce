#pragma once

namespace Engine {
class SdlWindow;
class TextureCache;
}  // namespace Engine
namespace Host {
class GameHost;
class Recording;
}  // namespace Host

namespace Desktop {

// What the window's keys, focus changes and pointer do to the game (Escape is back, F2 turns the
// network off and on, losing focus sends the app to the background), and what a recording keeps
// of each; F5 reads the level being played again from its file and art (the window's rasters of
// the old art are dropped). The window's main loop and its tests bind the same way.
class WindowBindings {
 public:
  // recording and textures may be null.
  static void Connect(Engine::SdlWindow& window, Host::GameHost& host, Host::Recording* recording,
                      Engine::TextureCache* textures);
};

}  // namespace Desktop
