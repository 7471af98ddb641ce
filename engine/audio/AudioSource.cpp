#include "engine/audio/AudioSource.h"

#include <algorithm>

#include "engine/audio/AudioClip.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace Engine {

AudioSource::~AudioSource() {
  // A source destroyed without ever being awoken gets no OnDestroy, and may still have voices.
  Stop();
}

void AudioSource::Play() {
  AudioOutput& output = AudioOutput::Current();
  output.Stop(mainVoice);
  mainVoice = noVoice;
  mainClip = nullptr;
  if (paused) {
    // Play after Pause starts over; the paused one-shots are dropped with it.
    for (const OneShot& shot : oneShots) output.Stop(shot.voice);
    oneShots.clear();
    paused = false;
  }
  if (!clip) {
    Log::Warning("AudioSource on '" + gameObject().name + "': Play without a clip");
    return;
  }
  StartMainVoice();
}

void AudioSource::StartMainVoice() {
  mainClip = clip;
  mainVoice = AudioOutput::Current().Start(*clip, EffectiveVolume(1), loop);
}

void AudioSource::Stop() {
  AudioOutput& output = AudioOutput::Current();
  output.Stop(mainVoice);
  for (const OneShot& shot : oneShots) output.Stop(shot.voice);
  mainVoice = noVoice;
  mainClip = nullptr;
  oneShots.clear();
  paused = false;
}

void AudioSource::Pause() {
  if (paused) return;
  AudioOutput& output = AudioOutput::Current();
  output.Pause(mainVoice);
  for (const OneShot& shot : oneShots) output.Pause(shot.voice);
  paused = true;
}

void AudioSource::UnPause() {
  if (!paused) return;
  AudioOutput& output = AudioOutput::Current();
  output.Resume(mainVoice);
  for (const OneShot& shot : oneShots) output.Resume(shot.voice);
  paused = false;
}

void AudioSource::PlayOneShot(const AudioClip* oneShot, float volumeScale) {
  if (!oneShot) {
    Log::Warning("AudioSource on '" + gameObject().name + "': PlayOneShot without a clip");
    return;
  }
  // A one-shot on a paused source still plays; UnPause or Pause later treat it like the others.
  const VoiceId voice = AudioOutput::Current().Start(*oneShot, EffectiveVolume(volumeScale), false);
  if (voice != noVoice) oneShots.push_back({voice, volumeScale});
}

bool AudioSource::isPlaying() const {
  const AudioOutput& output = AudioOutput::Current();
  if (output.IsPlaying(mainVoice)) return true;
  return std::any_of(oneShots.begin(), oneShots.end(),
                     [&](const OneShot& shot) { return output.IsPlaying(shot.voice); });
}

void AudioSource::SyncVoices() {
  AudioOutput& output = AudioOutput::Current();
  std::erase_if(oneShots, [&](const OneShot& shot) { return !output.IsAlive(shot.voice); });
  for (const OneShot& shot : oneShots) output.SetVolume(shot.voice, EffectiveVolume(shot.volumeScale));

  if (!output.IsAlive(mainVoice)) {
    mainVoice = noVoice;
    mainClip = nullptr;
    return;
  }
  if (clip != mainClip) {
    output.Stop(mainVoice);
    mainVoice = noVoice;
    mainClip = nullptr;
    if (!clip) return;
    StartMainVoice();
    if (paused) output.Pause(mainVoice);
    return;
  }
  output.SetVolume(mainVoice, EffectiveVolume(1));
  output.SetLoop(mainVoice, loop);
}

float AudioSource::EffectiveVolume(float scale) const {
  if (mute) return 0;
  return std::clamp(std::clamp(volume, 0.0f, 1.0f) * scale, 0.0f, 1.0f);
}

void AudioSource::OnEnable() {
  if (playOnAwake && clip) Play();
}

void AudioSource::LateUpdate() { SyncVoices(); }

void AudioSource::OnDisable() { Stop(); }

void AudioSource::OnDestroy() { Stop(); }

}  // namespace Engine
