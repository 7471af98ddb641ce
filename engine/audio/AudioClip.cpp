#include "engine/audio/AudioClip.h"

#include <atomic>
#include <cmath>
#include <cstdlib>

namespace Engine {

namespace {
uint64_t NextSerial() {
  static std::atomic<uint64_t> counter{0};
  return ++counter;
}
}  // namespace

AudioClip::AudioClip() : serial(NextSerial()) {}
AudioClip::AudioClip(std::string name, std::vector<int16_t> samples)
    : name(std::move(name)), samples(std::move(samples)), serial(NextSerial()) {}
AudioClip::AudioClip(const AudioClip& other)
    : name(other.name), samples(other.samples), serial(NextSerial()) {}
AudioClip::AudioClip(AudioClip&& other) noexcept
    : name(std::move(other.name)), samples(std::move(other.samples)), serial(other.serial) {
  other.serial = NextSerial();
}

AudioClip& AudioClip::operator=(const AudioClip& other) {
  if (this == &other) return *this;
  name = other.name;
  samples = other.samples;
  serial = NextSerial();
  return *this;
}

AudioClip& AudioClip::operator=(AudioClip&& other) noexcept {
  if (this == &other) return *this;
  name = std::move(other.name);
  samples = std::move(other.samples);
  serial = other.serial;
  other.serial = NextSerial();
  return *this;
}

AudioClip AudioClip::Silent(std::string name, double seconds) {
  const auto count = static_cast<size_t>(std::max(0.0, seconds) * sampleRate);
  return AudioClip(std::move(name), std::vector<int16_t>(count, 0));
}

bool AudioClip::IsSilent() const {
  for (int16_t s : samples)
    if (s != 0) return false;
  return true;
}

double AudioClip::Rms() const {
  if (samples.empty()) return 0;
  double sum = 0;
  for (int16_t s : samples) sum += static_cast<double>(s) * s;
  return std::sqrt(sum / samples.size()) / 32767.0;
}

int16_t AudioClip::Peak() const {
  int peak = 0;
  for (int16_t s : samples) peak = std::max(peak, std::abs(static_cast<int>(s)));
  return static_cast<int16_t>(std::min(peak, 32767));
}

}  // namespace Engine
