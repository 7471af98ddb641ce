#include "engine/audio/NullAudioOutput.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/audio/AudioClip.h"

namespace Engine {

VoiceId NullAudioOutput::Start(const AudioClip& clip, float volume, bool loop) {
  const VoiceId id = NewVoiceId();
  voices.push_back({id, clip.Name(), clip.Length(), 0, volume, loop, false});
  history.push_back({id, clip.Name(), volume, loop});
  return id;
}

void NullAudioOutput::SetVolume(VoiceId voice, float volume) {
  if (Voice* v = FindMutable(voice)) v->volume = volume;
}

void NullAudioOutput::SetLoop(VoiceId voice, bool loop) {
  if (Voice* v = FindMutable(voice)) v->loop = loop;
}

void NullAudioOutput::Pause(VoiceId voice) {
  if (Voice* v = FindMutable(voice)) v->paused = true;
}

void NullAudioOutput::Resume(VoiceId voice) {
  if (Voice* v = FindMutable(voice)) v->paused = false;
}

void NullAudioOutput::Stop(VoiceId voice) {
  std::erase_if(voices, [voice](const Voice& v) { return v.id == voice; });
}

bool NullAudioOutput::IsPlaying(VoiceId voice) const {
  const Voice* v = Find(voice);
  return v && !v->paused;
}

bool NullAudioOutput::IsAlive(VoiceId voice) const { return Find(voice) != nullptr; }

void NullAudioOutput::Advance(double seconds) {
  if (seconds <= 0) return;
  for (Voice& v : voices) {
    if (v.paused) continue;
    v.position += seconds;
    // A looping voice wraps; an empty looping clip stays at 0 rather than dividing by zero.
    if (v.loop) v.position = v.length > 0 ? std::fmod(v.position, v.length) : 0;
  }
  std::erase_if(voices, [](const Voice& v) { return !v.loop && v.position >= v.length; });
}

const NullAudioOutput::Voice* NullAudioOutput::Find(VoiceId voice) const {
  auto it = std::find_if(voices.begin(), voices.end(), [voice](const Voice& v) { return v.id == voice; });
  return it == voices.end() ? nullptr : &*it;
}

NullAudioOutput::Voice* NullAudioOutput::FindMutable(VoiceId voice) {
  return const_cast<Voice*>(std::as_const(*this).Find(voice));
}

int NullAudioOutput::PlayingCount(const std::string& clipName) const {
  return static_cast<int>(std::count_if(voices.begin(), voices.end(),
                                        [&](const Voice& v) { return !v.paused && v.clipName == clipName; }));
}

}  // namespace Engine
