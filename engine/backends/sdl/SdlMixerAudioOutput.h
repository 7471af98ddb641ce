#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioOutput.h"
#include "engine/audio/MixHeadroom.h"

struct Mix_Chunk;

namespace Engine {

// Plays voices on SDL_mixer channels. Each clip is converted to the device's format once, the
// first time it plays, and kept for the life of the output. SDL_mixer adds its channels and
// clips the sum, so the voices share a MixHeadroom gain that keeps them below full scale.
class SdlMixerAudioOutput : public AudioOutput {
 public:
  // The mixer output, or a NullAudioOutput (and one log line) when no sound device can be opened,
  // as on a build machine without audio.
  static std::unique_ptr<AudioOutput> Open();

  ~SdlMixerAudioOutput() override;

  VoiceId Start(const AudioClip& clip, float volume, bool loop) override;
  void SetVolume(VoiceId voice, float volume) override;
  void SetLoop(VoiceId voice, bool loop) override;
  void Pause(VoiceId voice) override;
  void Resume(VoiceId voice) override;
  void Stop(VoiceId voice) override;
  bool IsPlaying(VoiceId voice) const override;
  bool IsAlive(VoiceId voice) const override;
  void Advance(double seconds) override;

 private:
  struct Chunk {
    std::vector<uint8_t> data;
    Mix_Chunk* chunk = nullptr;
    double length = 0;
    float peak = 0;  // loudest sample, 0..1 of full scale
  };
  struct Voice {
    int channel = -1;
    const Chunk* chunk = nullptr;
    bool loop = false;           // what the source asked for
    bool playingLooped = false;  // how the channel was started
    bool paused = false;
    double playedSeconds = 0;  // before the last start or resume
    uint64_t resumedAtMs = 0;
    float volume = 1;  // as asked, before the headroom gain
  };

  SdlMixerAudioOutput(int frequency, uint16_t format, int channels);
  const Chunk* ChunkFor(const AudioClip& clip);
  int PlayOnFreeChannel(const Chunk& chunk, float volume, bool loop);
  Voice* Owned(VoiceId voice);
  const Voice* Owned(VoiceId voice) const;
  double Elapsed(const Voice& voice) const;
  void ExpireAtLoopEnd(const Voice& voice) const;
  // Counts the voice (or drops it) in the headroom and puts the gain on every channel it changed.
  void Measure(VoiceId id, const Voice& voice);
  void Forget(VoiceId id);
  void ApplyGain();

  int deviceFrequency;
  uint16_t deviceFormat;
  int deviceChannels;
  std::unordered_map<uint64_t, std::unique_ptr<Chunk>> chunks;  // by clip serial
  std::unordered_map<VoiceId, Voice> voices;
  std::vector<VoiceId> channelOwner;
  MixHeadroom headroom;
  float appliedGain = 1;
};

}  // namespace Engine
