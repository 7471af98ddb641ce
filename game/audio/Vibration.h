#pragma once

namespace Tessel {

// Short vibrations, given only while the player's vibration setting (mirrored in
// GameManager::isVibration) is on.
class Vibration {
 public:
  // Called once when the game manager starts. The engine's haptics need no set-up, so this
  // only records that the game asked for them.
  static void Init();
  static bool IsInitialized();
  static void Vibrate(long milliseconds);
};

}  // namespace Tessel
