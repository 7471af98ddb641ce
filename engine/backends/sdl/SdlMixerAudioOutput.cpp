#include "engine/backends/sdl/SdlMixerAudioOutput.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

#include "engine/audio/AudioClip.h"
#include "engine/audio/NullAudioOutput.h"
#include "engine/core/Log.h"

namespace Engine {

namespace {
constexpr int firstChannelCount = 32;
constexpr int maxChannelCount = 256;

int MixerVolume(float volume) {
  return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}
}  // namespace

std::unique_ptr<AudioOutput> SdlMixerAudioOutput::Open() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    Log::Always(LogLevel::Warning,
                std::string("audio: no sound device (") + SDL_GetError() + "); playing silently");
    return std::make_unique<NullAudioOutput>();
  }
  if (Mix_OpenAudio(AudioClip::sampleRate, AUDIO_S16SYS, 2, 1024) != 0) {
    Log::Always(LogLevel::Warning,
                std::string("audio: no sound device (") + Mix_GetError() + "); playing silently");
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return std::make_unique<NullAudioOutput>();
  }
  int frequency = 0, channels = 0;
  Uint16 format = 0;
  Mix_QuerySpec(&frequency, &format, &channels);
  Mix_AllocateChannels(firstChannelCount);
  return std::unique_ptr<AudioOutput>(new SdlMixerAudioOutput(frequency, format, channels));
}

SdlMixerAudioOutput::SdlMixerAudioOutput(int frequency, uint16_t format, int channels)
    : deviceFrequency(frequency),
      deviceFormat(format),
      deviceChannels(channels),
      channelOwner(firstChannelCount, noVoice) {}

SdlMixerAudioOutput::~SdlMixerAudioOutput() {
  Mix_HaltChannel(-1);
  for (auto& [serial, chunk] : chunks) Mix_FreeChunk(chunk->chunk);
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

const SdlMixerAudioOutput::Chunk* SdlMixerAudioOutput::ChunkFor(const AudioClip& clip) {
  if (auto it = chunks.find(clip.Serial()); it != chunks.end()) return it->second.get();
  if (clip.SampleCount() == 0) return nullptr;
  SDL_AudioCVT cvt;
  if (SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, 1, AudioClip::sampleRate, deviceFormat, deviceChannels,
                        deviceFrequency) < 0) {
    Log::Warning("audio: cannot convert '" + clip.Name() + "' for the device: " + SDL_GetError());
    return nullptr;
  }
  auto chunk = std::make_unique<Chunk>();
  const size_t bytes = clip.Samples().size() * sizeof(int16_t);
  cvt.len = static_cast<int>(bytes);
  chunk->data.resize(bytes * std::max(1, cvt.len_mult));
  std::memcpy(chunk->data.data(), clip.Samples().data(), bytes);
  cvt.buf = chunk->data.data();
  if (cvt.needed && SDL_ConvertAudio(&cvt) != 0) {
    Log::Warning("audio: cannot convert '" + clip.Name() + "' for the device: " + SDL_GetError());
    return nullptr;
  }
  chunk->data.resize(cvt.needed ? cvt.len_cvt : bytes);
  chunk->chunk = Mix_QuickLoad_RAW(chunk->data.data(), static_cast<Uint32>(chunk->data.size()));
  if (!chunk->chunk) return nullptr;
  chunk->length = clip.Length();
  chunk->peak = static_cast<float>(clip.Peak()) / 32767.0f;
  return chunks.emplace(clip.Serial(), std::move(chunk)).first->second.get();
}

// The volume goes on an idle channel before the sound starts, so a muted source never blips.
int SdlMixerAudioOutput::PlayOnFreeChannel(const Chunk& chunk, float volume, bool loop) {
  int channel = Mix_GroupAvailable(-1);
  while (channel < 0 && static_cast<int>(channelOwner.size()) < maxChannelCount) {
    channelOwner.resize(channelOwner.size() * 2, noVoice);
    Mix_AllocateChannels(static_cast<int>(channelOwner.size()));
    channel = Mix_GroupAvailable(-1);
  }
  if (channel < 0) return -1;
  Mix_Volume(channel, MixerVolume(volume));
  return Mix_PlayChannel(channel, chunk.chunk, loop ? -1 : 0);
}

VoiceId SdlMixerAudioOutput::Start(const AudioClip& clip, float volume, bool loop) {
  const Chunk* chunk = ChunkFor(clip);
  if (!chunk) return noVoice;
  // Counted before it starts, so it starts at the gain it shares with the others.
  const VoiceId id = NewVoiceId();
  headroom.Set(id, chunk->peak, volume);
  const int channel = PlayOnFreeChannel(*chunk, volume * headroom.Gain(), loop);
  if (channel < 0) {
    headroom.Remove(id);
    Log::Warning("audio: every channel is busy; '" + clip.Name() + "' not played");
    return noVoice;
  }
  Forget(channelOwner[channel]);
  channelOwner[channel] = id;
  voices[id] = Voice{channel, chunk, loop, loop, false, 0, SDL_GetTicks64(), volume};
  ApplyGain();
  return id;
}

void SdlMixerAudioOutput::Measure(VoiceId id, const Voice& voice) {
  headroom.Set(id, voice.chunk->peak, voice.paused ? 0 : voice.volume);
  const float gain = headroom.Gain();
  if (gain != appliedGain) return ApplyGain();
  Mix_Volume(voice.channel, MixerVolume(voice.volume * gain));
}

void SdlMixerAudioOutput::Forget(VoiceId id) {
  voices.erase(id);
  headroom.Remove(id);
}

void SdlMixerAudioOutput::ApplyGain() {
  appliedGain = headroom.Gain();
  for (const auto& [id, voice] : voices)
    if (channelOwner[voice.channel] == id) Mix_Volume(voice.channel, MixerVolume(voice.volume * appliedGain));
}

SdlMixerAudioOutput::Voice* SdlMixerAudioOutput::Owned(VoiceId voice) {
  return const_cast<Voice*>(std::as_const(*this).Owned(voice));
}

const SdlMixerAudioOutput::Voice* SdlMixerAudioOutput::Owned(VoiceId voice) const {
  auto it = voices.find(voice);
  if (it == voices.end() || channelOwner[it->second.channel] != voice) return nullptr;
  return &it->second;
}

double SdlMixerAudioOutput::Elapsed(const Voice& voice) const {
  if (voice.paused) return voice.playedSeconds;
  return voice.playedSeconds + (SDL_GetTicks64() - voice.resumedAtMs) / 1000.0;
}

// Lets a looping channel finish its current pass and then stop.
void SdlMixerAudioOutput::ExpireAtLoopEnd(const Voice& voice) const {
  const double length = voice.chunk->length;
  const double remaining = length > 0 ? length - std::fmod(Elapsed(voice), length) : 0;
  Mix_ExpireChannel(voice.channel, std::max(1, static_cast<int>(std::ceil(remaining * 1000))));
}

void SdlMixerAudioOutput::SetVolume(VoiceId voice, float volume) {
  Voice* v = Owned(voice);
  if (!v || v->volume == volume) return;
  v->volume = volume;
  Measure(voice, *v);
}

void SdlMixerAudioOutput::SetLoop(VoiceId voice, bool loop) {
  Voice* v = Owned(voice);
  if (!v || v->loop == loop) return;
  v->loop = loop;
  if (!v->playingLooped) return;  // Advance restarts it looped when this pass ends
  if (loop)
    Mix_ExpireChannel(v->channel, -1);
  else
    ExpireAtLoopEnd(*v);
}

void SdlMixerAudioOutput::Pause(VoiceId voice) {
  Voice* v = Owned(voice);
  if (!v || v->paused) return;
  v->playedSeconds = Elapsed(*v);
  v->paused = true;
  Mix_Pause(v->channel);
  Measure(voice, *v);
}

void SdlMixerAudioOutput::Resume(VoiceId voice) {
  Voice* v = Owned(voice);
  if (!v || !v->paused) return;
  v->paused = false;
  v->resumedAtMs = SDL_GetTicks64();
  Measure(voice, *v);
  Mix_Resume(v->channel);
}

void SdlMixerAudioOutput::Stop(VoiceId voice) {
  if (const Voice* v = Owned(voice)) {
    Mix_HaltChannel(v->channel);
    channelOwner[v->channel] = noVoice;
  }
  Forget(voice);
  ApplyGain();
}

bool SdlMixerAudioOutput::IsPlaying(VoiceId voice) const {
  const Voice* v = Owned(voice);
  return v && !v->paused && Mix_Playing(v->channel);
}

bool SdlMixerAudioOutput::IsAlive(VoiceId voice) const {
  const Voice* v = Owned(voice);
  return v && Mix_Playing(v->channel);
}

void SdlMixerAudioOutput::Advance(double seconds) {
  const size_t before = voices.size();
  for (auto it = voices.begin(); it != voices.end();) {
    Voice& v = it->second;
    const bool owned = channelOwner[v.channel] == it->first;
    if (owned && !Mix_Playing(v.channel) && v.loop && !v.playingLooped) {
      // Looping was asked for after a single pass started: go on from the top.
      Mix_PlayChannel(v.channel, v.chunk->chunk, -1);
      v.playingLooped = true;
    }
    if (!owned || !Mix_Playing(v.channel)) {
      if (owned) channelOwner[v.channel] = noVoice;
      headroom.Remove(it->first);
      it = voices.erase(it);
    } else {
      ++it;
    }
  }
  // Voices that ended give their share back to the others.
  if (voices.size() != before) ApplyGain();
}

}  // namespace Engine
