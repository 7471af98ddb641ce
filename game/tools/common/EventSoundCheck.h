#pragma once

#include <string_view>

#include "engine/core/Component.h"
#include "game/audio/SoundManager.h"

namespace Tessel {

// Turns the sound events of designers' animations into one-shot sounds, the blush brush loop and
// short vibrations. Each event name is the name of its operation here.
class EventSoundCheck : public Engine::Component {
 public:
  void Ouch();  // a pain cry of the character's voice set
  void ChocKim();
  void PhutMunTo();
  void BatNap();
  void MunPhut1();
  void MunPhut2();
  void BrushTeeth();
  void BoiKem();
  void OpenMascara();
  void StartDap();   // starts the looping tool sound
  void StopSound();  // stops it
  void RachMoi();
  void ZipBee();
  void Pull();
  void Push();
  void OpenEye();
  void TiengNguay();
  void OpenZippo();
  void SoundCut();

  // The voice set of the level's character (BOY outside a level).
  static TypeSex VoiceSet();

  bool Invoke(std::string_view operation) override;
  // Whether an animation event of that name reaches an operation here.
  static bool Offers(std::string_view operation);

 private:
  enum class Buzz { None, Before, After };
  // Plays `sound` with a vibration of `milliseconds` before or after it.
  static void Relay(void (SoundManager::*sound)(), Buzz buzz = Buzz::None, long milliseconds = 0);
};

}  // namespace Tessel
