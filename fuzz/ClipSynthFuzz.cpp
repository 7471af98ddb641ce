// Sound descriptions as designers write them: any text gives a clip, either the one described
// (no longer than a clip may last) or a short silence with one error saying why.
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/audio/ClipDescription.h"
#include "engine/audio/ClipSynth.h"
#include "fuzz/FuzzSupport.h"
#include "fuzz/SoundBudget.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  Fuzz::SilenceLog();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  if (!Fuzz::SoundBudget::Allows(text)) return 0;
  Engine::ClipSynth::Report report;
  const Engine::AudioClip clip = Engine::ClipSynth::BuildFromText(text, "fuzz", "fuzz.json", &report);
  Fuzz::Check(report.errors.size() <= 1, "a description gives at most one error");
  if (!report.errors.empty()) {
    Fuzz::Check(clip.Name() == "fuzz" && clip.IsSilent(), "a bad description plays silence under its name");
    return 0;
  }
  const double longest = Engine::ClipDescription::maxLength + 1.0 / Engine::AudioClip::sampleRate;
  Fuzz::Check(clip.SampleCount() > 0 && clip.Length() <= longest, "a clip lasts no longer than a clip may");
  return 0;
}
