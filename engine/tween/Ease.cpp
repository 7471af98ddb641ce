#include "engine/tween/Ease.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Math.h"

namespace Engine {

namespace {

// Every family is written once as its "In" curve; Out and InOut are mirrors of it.
using Curve = float (*)(float);

constexpr float backOvershoot = 1.70158f;

float Sine(float t) { return 1 - std::cos(t * Pi / 2); }
float Quad(float t) { return t * t; }
float Cubic(float t) { return t * t * t; }
float Quart(float t) { return t * t * t * t; }
float Quint(float t) { return t * t * t * t * t; }
float Expo(float t) { return t <= 0 ? 0 : std::pow(2.0f, 10 * t - 10); }
float Circ(float t) { return 1 - std::sqrt(std::max(0.0f, 1 - t * t)); }
float Back(float t) { return t * t * ((backOvershoot + 1) * t - backOvershoot); }
// In-out back overshoots a little more on each half, as the classic curve does.
float BackForInOut(float t) {
  constexpr float s = backOvershoot * 1.525f;
  return t * t * ((s + 1) * t - s);
}
float Elastic(float t) {
  if (t <= 0) return 0;
  if (t >= 1) return 1;
  return -std::pow(2.0f, 10 * t - 10) * std::sin((10 * t - 10.75f) * (2 * Pi / 3));
}
float OutBounceCurve(float t) {
  constexpr float n = 7.5625f, d = 2.75f;
  auto arc = [&](float centre, float floor) { return n * (t - centre / d) * (t - centre / d) + floor; };
  if (t < 1 / d) return n * t * t;
  if (t < 2 / d) return arc(1.5f, 0.75f);
  if (t < 2.5f / d) return arc(2.25f, 0.9375f);
  return arc(2.625f, 0.984375f);
}
float Bounce(float t) { return 1 - OutBounceCurve(1 - t); }

float Out(Curve in, float t) { return 1 - in(1 - t); }
float InOut(Curve in, float t) { return t < 0.5f ? in(2 * t) / 2 : 1 - in(2 - 2 * t) / 2; }

}  // namespace

float Evaluate(Ease ease, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  switch (ease) {
    case Ease::Linear:
      return t;
    case Ease::InSine:
      return Sine(t);
    case Ease::OutSine:
      return Out(Sine, t);
    case Ease::InOutSine:
      return InOut(Sine, t);
    case Ease::InQuad:
      return Quad(t);
    case Ease::OutQuad:
      return Out(Quad, t);
    case Ease::InOutQuad:
      return InOut(Quad, t);
    case Ease::InCubic:
      return Cubic(t);
    case Ease::OutCubic:
      return Out(Cubic, t);
    case Ease::InOutCubic:
      return InOut(Cubic, t);
    case Ease::InQuart:
      return Quart(t);
    case Ease::OutQuart:
      return Out(Quart, t);
    case Ease::InOutQuart:
      return InOut(Quart, t);
    case Ease::InQuint:
      return Quint(t);
    case Ease::OutQuint:
      return Out(Quint, t);
    case Ease::InOutQuint:
      return InOut(Quint, t);
    case Ease::InExpo:
      return Expo(t);
    case Ease::OutExpo:
      return Out(Expo, t);
    case Ease::InOutExpo:
      return InOut(Expo, t);
    case Ease::InCirc:
      return Circ(t);
    case Ease::OutCirc:
      return Out(Circ, t);
    case Ease::InOutCirc:
      return InOut(Circ, t);
    case Ease::InBack:
      return Back(t);
    case Ease::OutBack:
      return Out(Back, t);
    case Ease::InOutBack:
      return InOut(BackForInOut, t);
    case Ease::InElastic:
      return Elastic(t);
    case Ease::OutElastic:
      return Out(Elastic, t);
    case Ease::InOutElastic:
      return InOut(Elastic, t);
    case Ease::InBounce:
      return Bounce(t);
    case Ease::OutBounce:
      return OutBounceCurve(t);
    case Ease::InOutBounce:
      return InOut(Bounce, t);
  }
  return t;
}

}  // namespace Engine
