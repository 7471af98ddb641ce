#pragma once

namespace Host {

// The bot for the build's test level: from the lobby it taps play, drags the sponge over the
// dirt with the real pointer until the face is clean and the level is won, then goes home. The
// step-playing bot replaces it when the level scripts arrive.
class TestLevelBot {
 public:
  static void Install();
};

}  // namespace Host
