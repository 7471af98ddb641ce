#include "engine/audio/Biquad.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Engine {

void Biquad::Set(Type type, double frequency, double q, double sampleRate) {
  // Keep the cutoff below Nyquist, where the formulas turn unstable.
  const double f = std::clamp(frequency, 1.0, sampleRate * 0.49);
  const double w = 2 * std::numbers::pi * f / sampleRate;
  const double cw = std::cos(w);
  const double alpha = std::sin(w) / (2 * std::max(q, 0.01));
  const double a0 = 1 + alpha;
  switch (type) {
    case Type::LowPass:
      b0 = (1 - cw) / 2;
      b1 = 1 - cw;
      b2 = (1 - cw) / 2;
      break;
    case Type::HighPass:
      b0 = (1 + cw) / 2;
      b1 = -(1 + cw);
      b2 = (1 + cw) / 2;
      break;
    case Type::BandPass:  // 0 dB at the centre
      b0 = alpha;
      b1 = 0;
      b2 = -alpha;
      break;
  }
  b0 /= a0;
  b1 /= a0;
  b2 /= a0;
  a1 = -2 * cw / a0;
  a2 = (1 - alpha) / a0;
}

double Biquad::Process(double x) {
  const double y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
  x2 = x1;
  x1 = x;
  y2 = y1;
  y1 = y;
  return y;
}

}  // namespace Engine
