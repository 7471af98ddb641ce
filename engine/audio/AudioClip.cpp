#include "engine/audio/AudioClip.h"

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <mutex>

#include "engine/core/FrameProfile.h"

namespace Engine {

namespace {
uint64_t NextSerial() {
  static std::atomic<uint64_t> counter{0};
  return ++counter;
}
}  // namespace

struct AudioClip::Pcm {
  std::function<std::vector<int16_t>()> make;  // empty once made
  std::optional<size_t> count;                 // known before the samples are made
  std::once_flag made;
  std::atomic<bool> ready{false};
  std::vector<int16_t> samples;

  const std::vector<int16_t>& Get(const std::string& name) {
    if (ready) return samples;
    // Waiting for a helper that is making it counts too: the frame waits all the same.
    FrameProfile::Scope scope("synth", name);
    std::call_once(made, [this] {
      if (make) samples = make();
      if (count) samples.resize(*count);  // as promised to whoever timed it before
      make = nullptr;                     // frees what the maker captured
      ready = true;
    });
    return samples;
  }
};

AudioClip::AudioClip() : serial(NextSerial()) {}
AudioClip::AudioClip(std::string name, std::vector<int16_t> samples)
    : name(std::move(name)), pcm(std::make_shared<Pcm>()), serial(NextSerial()) {
  pcm->samples = std::move(samples);
  pcm->Get(this->name);
}
AudioClip AudioClip::Lazy(std::string name, std::function<std::vector<int16_t>()> make,
                          std::optional<size_t> sampleCount) {
  AudioClip clip(std::move(name), {});
  clip.pcm = std::make_shared<Pcm>();
  clip.pcm->make = std::move(make);
  clip.pcm->count = sampleCount;
  return clip;
}

int AudioClip::SampleCount() const {
  if (pcm && !pcm->ready && pcm->count) return static_cast<int>(*pcm->count);
  return static_cast<int>(Samples().size());
}
AudioClip::AudioClip(const AudioClip& other) : name(other.name), pcm(other.pcm), serial(NextSerial()) {}
AudioClip::AudioClip(AudioClip&& other) noexcept
    : name(std::move(other.name)), pcm(std::move(other.pcm)), serial(other.serial) {
  other.serial = NextSerial();
}

AudioClip& AudioClip::operator=(const AudioClip& other) {
  if (this == &other) return *this;
  name = other.name;
  pcm = other.pcm;
  serial = NextSerial();
  return *this;
}

AudioClip& AudioClip::operator=(AudioClip&& other) noexcept {
  if (this == &other) return *this;
  name = std::move(other.name);
  pcm = std::move(other.pcm);
  serial = other.serial;
  other.serial = NextSerial();
  return *this;
}

const std::vector<int16_t>& AudioClip::Samples() const {
  static const std::vector<int16_t> none;
  return pcm ? pcm->Get(name) : none;
}

bool AudioClip::IsReady() const { return !pcm || pcm->ready; }

AudioClip AudioClip::Silent(std::string name, double seconds) {
  const auto count = static_cast<size_t>(std::max(0.0, seconds) * sampleRate);
  return AudioClip(std::move(name), std::vector<int16_t>(count, 0));
}

bool AudioClip::IsSilent() const {
  for (int16_t s : Samples())
    if (s != 0) return false;
  return true;
}

double AudioClip::Rms() const {
  const auto& samples = Samples();
  if (samples.empty()) return 0;
  double sum = 0;
  for (int16_t s : samples) sum += static_cast<double>(s) * s;
  return std::sqrt(sum / samples.size()) / 32767.0;
}

int16_t AudioClip::Peak() const {
  int peak = 0;
  for (int16_t s : Samples()) peak = std::max(peak, std::abs(static_cast<int>(s)));
  return static_cast<int16_t>(std::min(peak, 32767));
}

}  // namespace Engine
