#pragma once

#include <string>
#include <vector>

#include "engine/audio/AudioOutput.h"

namespace Engine {

// The output of tests and the simulator: plays nothing, but keeps time so a clip that does not
// loop ends after its length, and records every voice it was asked to start.
class NullAudioOutput : public AudioOutput {
 public:
  struct Voice {
    VoiceId id = noVoice;
    std::string clipName;
    double length = 0;    // seconds
    double position = 0;  // seconds into the clip
    float volume = 1;
    bool loop = false;
    bool paused = false;
  };
  struct StartRecord {
    VoiceId id = noVoice;
    std::string clipName;
    float volume = 1;
    bool loop = false;
  };

  VoiceId Start(const AudioClip& clip, float volume, bool loop) override;
  void SetVolume(VoiceId voice, float volume) override;
  void SetLoop(VoiceId voice, bool loop) override;
  void Pause(VoiceId voice) override;
  void Resume(VoiceId voice) override;
  void Stop(VoiceId voice) override;
  bool IsPlaying(VoiceId voice) const override;
  bool IsAlive(VoiceId voice) const override;
  void Advance(double seconds) override;

  // Voices that exist now (playing or paused), in start order.
  const std::vector<Voice>& Voices() const { return voices; }
  const Voice* Find(VoiceId voice) const;
  // Every start since construction or the last ClearHistory, in order.
  const std::vector<StartRecord>& History() const { return history; }
  void ClearHistory() { history.clear(); }
  // How many voices of the named clip are playing now.
  int PlayingCount(const std::string& clipName) const;

 private:
  Voice* FindMutable(VoiceId voice);

  std::vector<Voice> voices;
  std::vector<StartRecord> history;
};

}  // namespace Engine
