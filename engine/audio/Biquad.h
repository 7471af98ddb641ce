#pragma once

namespace Engine {

// A second-order filter section (the usual "cookbook" low-pass, high-pass and band-pass), used by
// the clip synthesiser to shape noise and to make the formants of voices.
class Biquad {
 public:
  enum class Type { LowPass, HighPass, BandPass };

  Biquad() = default;
  Biquad(Type type, double frequency, double q, double sampleRate) { Set(type, frequency, q, sampleRate); }

  // Can be called while running: the filter's memory is kept, so a cutoff can glide.
  void Set(Type type, double frequency, double q, double sampleRate);
  double Process(double x);

 private:
  double b0 = 1, b1 = 0, b2 = 0, a1 = 0, a2 = 0;
  double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
};

}  // namespace Engine
