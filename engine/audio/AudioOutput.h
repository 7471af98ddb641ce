#pragma once

#include <cstdint>

namespace Engine {

class AudioClip;

// A handle to one sound being played. Handles are unique for the whole process, so a handle kept
// across a change of output simply reads as finished on the new one.
using VoiceId = uint64_t;
inline constexpr VoiceId noVoice = 0;

// Where audio sources send their sound: a real mixer on the desktop, a recording stand-in in
// tests and the simulator. Every operation on an unknown or finished voice does nothing.
class AudioOutput {
 public:
  virtual ~AudioOutput() = default;

  // Starts a new voice for clip; returns noVoice if the output cannot play it.
  virtual VoiceId Start(const AudioClip& clip, float volume, bool loop) = 0;
  virtual void SetVolume(VoiceId voice, float volume) = 0;
  virtual void SetLoop(VoiceId voice, bool loop) = 0;
  virtual void Pause(VoiceId voice) = 0;
  virtual void Resume(VoiceId voice) = 0;
  virtual void Stop(VoiceId voice) = 0;
  // True from Start until the voice ends, is stopped or is paused.
  virtual bool IsPlaying(VoiceId voice) const = 0;
  // True while the voice exists, playing or paused.
  virtual bool IsAlive(VoiceId voice) const = 0;

  // Called once a frame with real (unscaled) time; sound does not slow down with the game.
  virtual void Advance(double seconds) {}

  // The output sources play through; the built-in null output until one is set. The caller keeps
  // ownership of what it sets and must set another (or nullptr) before destroying it.
  static AudioOutput& Current();
  static void SetCurrent(AudioOutput* output);

 protected:
  static VoiceId NewVoiceId();
};

}  // namespace Engine
