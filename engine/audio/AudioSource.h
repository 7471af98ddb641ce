#pragma once

#include <vector>

#include "engine/audio/AudioOutput.h"
#include "engine/core/Component.h"

namespace Engine {

class AudioClip;

// A channel that plays one clip at a time (Play) with any number of one-shots layered over it
// (PlayOneShot). The fields are plain values so tweens and designers can write them; the source
// hands them to its voices in LateUpdate, after tweens ran, or at once through SyncVoices.
class AudioSource : public Component {
 public:
  ~AudioSource() override;

  const AudioClip* clip = nullptr;
  float volume = 1;  // 0..1, applied to the clip and, scaled, to the one-shots
  bool loop = false;
  bool mute = false;         // keeps playing at volume 0
  bool playOnAwake = false;  // starts clip whenever the source becomes active

  // Starts clip from its beginning, replacing what Play started before. One-shots keep going.
  void Play();
  // Stops the clip and every one-shot.
  void Stop();
  // Pauses the clip and the one-shots; UnPause continues them, Play starts over. One-shots
  // started while paused play at once.
  void Pause();
  void UnPause();
  // Plays a clip once over whatever else plays, at volume * volumeScale.
  void PlayOneShot(const AudioClip* oneShot, float volumeScale = 1);

  // True while the clip or any one-shot is audible (paused counts as not playing).
  bool isPlaying() const;
  bool isPaused() const { return paused; }

  // Applies volume, mute and loop to the voices now, and drops one-shots that have ended. A clip
  // changed while playing takes over the channel here, started from its beginning.
  void SyncVoices();

 protected:
  void OnEnable() override;
  void LateUpdate() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  struct OneShot {
    VoiceId voice;
    float volumeScale;
  };

  float EffectiveVolume(float scale) const;
  void StartMainVoice();

  VoiceId mainVoice = noVoice;
  const AudioClip* mainClip = nullptr;  // the clip mainVoice plays
  std::vector<OneShot> oneShots;
  bool paused = false;
};

}  // namespace Engine
