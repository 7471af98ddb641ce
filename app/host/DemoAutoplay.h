#pragma once

namespace Host {

// The bot for the demonstration build: it drags the sponge over the dirt the way a player
// would, with the real pointer, until the face is clean. The level bot replaces it when the
// game's levels arrive.
class DemoAutoplay {
 public:
  static void Install();
};

}  // namespace Host
