#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Engine {

// A named piece of mono 16-bit sound at the engine's one sample rate. Clips are immutable once
// made; every clip gets a serial number so back ends can cache a converted copy without ever
// mistaking a new clip for a destroyed one that lived at the same address. A lazy clip makes its
// samples when they are first asked for, on whichever thread asks first (a helper warming it
// ahead, or the game when it plays); everyone else waits for that one result.
class AudioClip {
 public:
  static constexpr int sampleRate = 44100;

  AudioClip();
  AudioClip(std::string name, std::vector<int16_t> samples);
  // `sampleCount`, when the maker knows it ahead, is what SampleCount and Length say before the
  // samples exist: a clip that starts playing (the simulator's output only times it) then never
  // waits for a helper still making it. The made samples are cut or padded to it.
  static AudioClip Lazy(std::string name, std::function<std::vector<int16_t>()> make,
                        std::optional<size_t> sampleCount = std::nullopt);
  AudioClip(const AudioClip& other);
  AudioClip(AudioClip&& other) noexcept;
  AudioClip& operator=(const AudioClip& other);
  AudioClip& operator=(AudioClip&& other) noexcept;

  // A clip of `seconds` of silence, what a broken description turns into.
  static AudioClip Silent(std::string name, double seconds);

  const std::string& Name() const { return name; }
  const std::vector<int16_t>& Samples() const;
  int SampleCount() const;
  double Length() const { return static_cast<double>(SampleCount()) / sampleRate; }
  // True once the samples exist (always for a clip made from samples).
  bool IsReady() const;
  uint64_t Serial() const { return serial; }

  bool IsSilent() const;
  // Root mean square level, 0 (silence) to 1 (full scale).
  double Rms() const;
  int16_t Peak() const;

 private:
  struct Pcm;

  std::string name;
  std::shared_ptr<Pcm> pcm;  // shared by copies: the samples never change
  uint64_t serial;
};

}  // namespace Engine
