#include "engine/audio/AudioOutput.h"

#include "engine/audio/NullAudioOutput.h"

namespace Engine {

namespace {
AudioOutput*& CurrentSlot() {
  static AudioOutput* current = nullptr;
  return current;
}
}  // namespace

AudioOutput& AudioOutput::Current() {
  static NullAudioOutput fallback;
  AudioOutput* current = CurrentSlot();
  return current ? *current : fallback;
}

void AudioOutput::SetCurrent(AudioOutput* output) { CurrentSlot() = output; }

VoiceId AudioOutput::NewVoiceId() {
  static VoiceId last = noVoice;
  return ++last;
}

}  // namespace Engine
