#include "engine/audio/ClipSynth.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <nlohmann/json.hpp>
#include <numbers>
#include <optional>
#include <vector>

#include "engine/audio/Biquad.h"
#include "engine/core/Log.h"
#include "engine/platform/ContentCache.h"
#include "engine/platform/JsonReader.h"

namespace Engine {

namespace {

using Desc = ClipDescription;
using Buffer = std::vector<double>;
constexpr double rate = AudioClip::sampleRate;
constexpr double twoPi = 2 * std::numbers::pi;
constexpr int filterStride = 32;  // samples between updates of gliding filters

// xorshift64*: small, fast and the same on every platform, unlike the standard distributions.
class NoiseSource {
 public:
  explicit NoiseSource(uint64_t seed) : state(seed * 0x9E3779B97F4A7C15ull + 1) {}
  double Unit() {  // [0, 1)
    state ^= state >> 12;
    state ^= state << 25;
    state ^= state >> 27;
    return static_cast<double>((state * 2685821657736338717ull) >> 11) / 9007199254740992.0;
  }
  double White() { return Unit() * 2 - 1; }

 private:
  uint64_t state;
};

// Pink (Paul Kellet's filter) and brown (leaky integrator) noise from white.
class ColoredNoise {
 public:
  ColoredNoise(Desc::NoiseColor color, uint64_t seed) : color(color), source(seed) {}
  double Next() {
    const double w = source.White();
    switch (color) {
      case Desc::NoiseColor::White:
        return w;
      case Desc::NoiseColor::Pink:
        p0 = 0.99765 * p0 + w * 0.0990460;
        p1 = 0.96300 * p1 + w * 0.2965164;
        p2 = 0.57000 * p2 + w * 1.0526913;
        return (p0 + p1 + p2 + w * 0.1848) * 0.3;
      case Desc::NoiseColor::Brown:
        brown = (brown + 0.02 * w) / 1.02;
        return brown * 3.5;
    }
    return w;
  }

 private:
  Desc::NoiseColor color;
  NoiseSource source;
  double p0 = 0, p1 = 0, p2 = 0, brown = 0;
};

// Band-limited steps keep square and saw waves from sounding harsh at high pitches.
double PolyBlep(double t, double dt) {
  if (t < dt) {
    t /= dt;
    return t + t - t * t - 1;
  }
  if (t > 1 - dt) {
    t = (t - 1) / dt;
    return t * t + t + t + 1;
  }
  return 0;
}

class Oscillator {
 public:
  explicit Oscillator(Desc::Wave wave) : wave(wave) {}
  double Next(double frequency) {
    const double dt = std::min(frequency / rate, 0.5);
    const double t = phase;
    phase += dt;
    if (phase >= 1) phase -= 1;
    switch (wave) {
      case Desc::Wave::Sine:
        return std::sin(twoPi * t);
      case Desc::Wave::Triangle:
        return 1 - 4 * std::abs(t - 0.5);
      case Desc::Wave::Saw:
        return 2 * t - 1 - PolyBlep(t, dt);
      case Desc::Wave::Square: {
        const double half = t + 0.5 >= 1 ? t - 0.5 : t + 0.5;
        return (t < 0.5 ? 1 : -1) + PolyBlep(t, dt) - PolyBlep(half, dt);
      }
    }
    return 0;
  }

 private:
  Desc::Wave wave;
  double phase = 0;
};

size_t Samples(double seconds) { return static_cast<size_t>(std::llround(seconds * rate)); }

// Attack, decay, sustain, release over `length` seconds, ending at silence. Stages too long for
// the length are shrunk together.
double EnvelopeAt(const Desc::Envelope& e, double t, double length) {
  double attack = e.attack, decay = e.decay, release = e.release;
  const double stages = attack + decay + release;
  if (stages > length && stages > 0) {
    const double k = length / stages;
    attack *= k;
    decay *= k;
    release *= k;
  }
  if (t < attack) return t / attack;
  if (t < attack + decay) return 1 - (1 - e.sustain) * (t - attack) / decay;
  if (t < length - release) return e.sustain;
  return release > 0 ? std::max(0.0, e.sustain * (length - t) / release) : 0;
}

void ApplyEnvelope(Buffer& buffer, size_t from, size_t count, const Desc::Envelope& envelope) {
  const double length = count / rate;
  for (size_t i = 0; i < count && from + i < buffer.size(); ++i)
    buffer[from + i] *= EnvelopeAt(envelope, i / rate, length);
}

double VibratoFactor(const Desc::Modulation& vibrato, double t) {
  if (vibrato.rate <= 0 || vibrato.depth <= 0) return 1;
  return std::pow(2.0, vibrato.depth * std::sin(twoPi * vibrato.rate * t) / 12);
}

Buffer RenderOscillator(const Desc::Layer& layer, size_t n) {
  Buffer out(n);
  Oscillator osc(layer.wave);
  for (size_t i = 0; i < n; ++i)
    out[i] =
        osc.Next(layer.frequency.AtLog(static_cast<double>(i) / n) * VibratoFactor(layer.vibrato, i / rate));
  return out;
}

Buffer RenderNoise(const Desc::Layer& layer, size_t n, uint64_t seed) {
  Buffer out(n);
  ColoredNoise noise(layer.color, seed);
  for (double& s : out) s = noise.Next();
  return out;
}

Buffer RenderNotes(const Desc::Layer& layer, size_t n) {
  Buffer out(n);
  Oscillator osc(layer.wave);
  const double beat = 60 / layer.tempo;
  double at = 0;
  for (const auto& note : layer.notes) {
    const size_t from = Samples(at);
    at += note.beats * beat;
    if (note.frequency <= 0) continue;
    const size_t count = std::min(Samples(note.beats * beat * layer.gate), n - std::min(n, from));
    for (size_t i = 0; i < count; ++i)
      out[from + i] = osc.Next(note.frequency * VibratoFactor(layer.vibrato, i / rate));
    ApplyEnvelope(out, from, count, layer.envelope);
  }
  return out;
}

Desc::Formants VowelAt(const std::vector<Desc::Formants>& vowels, double fraction) {
  if (vowels.size() == 1) return vowels[0];
  const double x = std::clamp(fraction, 0.0, 1.0) * (vowels.size() - 1);
  const size_t i = std::min(static_cast<size_t>(x), vowels.size() - 2);
  const double t = x - i;
  const auto& a = vowels[i];
  const auto& b = vowels[i + 1];
  auto mix = [t](double p, double q) { return p + (q - p) * t; };
  return {mix(a.f1, b.f1), mix(a.f2, b.f2), mix(a.f3, b.f3), mix(a.level, b.level)};
}

// A vocal-tract resonance with unity gain at 0 Hz. Chained one after another, three of them
// give a vowel its formant peaks in their natural proportions.
class Resonator {
 public:
  void Set(double frequency, double bandwidth) {
    const double f = std::min(frequency, rate * 0.45);
    c = -std::exp(-twoPi * bandwidth / rate);
    b = 2 * std::exp(-std::numbers::pi * bandwidth / rate) * std::cos(twoPi * f / rate);
    a = 1 - b - c;
  }
  double Process(double x) {
    const double y = a * x + b * y1 + c * y2;
    y2 = y1;
    y1 = y;
    return y;
  }

 private:
  double a = 1, b = 0, c = 0, y1 = 0, y2 = 0;
};

// A buzzy source through three resonances that glide from vowel to vowel: crude, but heard as a
// voice saying something.
Buffer RenderVoice(const Desc::Layer& layer, size_t n, uint64_t seed) {
  Buffer out(n);
  Oscillator osc(layer.wave);
  NoiseSource noise(seed);
  Resonator tract[3];
  const double bandwidth[3] = {80, 100, 150};
  double level = 1;
  for (size_t i = 0; i < n; ++i) {
    const double fraction = static_cast<double>(i) / n;
    if (i % filterStride == 0) {
      const Desc::Formants f = VowelAt(layer.vowels, fraction);
      const double centre[3] = {f.f1, f.f2, f.f3};
      for (int k = 0; k < 3; ++k)
        tract[k].Set(centre[k] * layer.formantScale, bandwidth[k] * layer.formantScale);
      level = f.level;
    }
    const double pitch = layer.frequency.AtLog(fraction) * VibratoFactor(layer.vibrato, i / rate);
    double v = (1 - layer.breath) * osc.Next(pitch) + layer.breath * noise.White();
    for (auto& r : tract) v = r.Process(v);
    out[i] = v * level;
  }
  return out;
}

// Short events scattered over the layer: noise pops (crackle) or rising pings (bubbles).
Buffer RenderGrains(const Desc::Layer& layer, size_t n, uint64_t seed) {
  Buffer out(n);
  NoiseSource random(seed);
  const double spacing = 1 / layer.density;
  double t = spacing * random.Unit() * layer.jitter;
  while (t < n / rate) {
    const size_t from = Samples(t);
    const size_t count = std::max<size_t>(2, Samples(layer.grain * (0.6 + 0.8 * random.Unit())));
    const double amplitude = layer.kind == Desc::Kind::Crackle ? std::pow(random.Unit(), 2) * 0.8 + 0.2
                                                               : 0.5 + 0.5 * random.Unit();
    const double low = layer.frequency.points.empty() ? 0 : layer.frequency.points.front();
    const double high = layer.frequency.points.empty() ? 0 : layer.frequency.points.back();
    const double base = low * std::pow(high / std::max(low, 1.0), random.Unit());
    double phase = 0;
    for (size_t i = 0; i < count && from + i < n; ++i) {
      const double u = static_cast<double>(i) / count;
      const double shape = std::min(1.0, i / (0.001 * rate)) * std::exp(-4 * u);
      double v;
      if (layer.kind == Desc::Kind::Crackle) {
        v = random.White();
      } else {
        phase += base * (1 + 0.8 * u) / rate;  // a bubble's pitch rises as it closes
        v = std::sin(twoPi * phase);
      }
      out[from + i] += amplitude * shape * v;
    }
    const double regular = spacing;
    const double randomGap = -std::log(1 - random.Unit()) * spacing;
    t += (1 - layer.jitter) * regular + layer.jitter * randomGap;
  }
  return out;
}

void ApplyFilter(Buffer& buffer, const Desc::Curve& cutoff, Biquad::Type type) {
  if (cutoff.Empty()) return;
  // Two sections give a steeper slope, which is what makes noise read as "water" or "hiss".
  Biquad first, second;
  for (size_t i = 0; i < buffer.size(); ++i) {
    if (i % filterStride == 0) {
      const double f = cutoff.AtLog(static_cast<double>(i) / buffer.size());
      first.Set(type, f, std::numbers::sqrt2 / 2, rate);
      second.Set(type, f, std::numbers::sqrt2 / 2, rate);
    }
    buffer[i] = second.Process(first.Process(buffer[i]));
  }
}

void ApplyTremolo(Buffer& buffer, const Desc::Modulation& tremolo) {
  if (tremolo.rate <= 0 || tremolo.depth <= 0) return;
  for (size_t i = 0; i < buffer.size(); ++i)
    buffer[i] *= 1 - tremolo.depth * (0.5 - 0.5 * std::cos(twoPi * tremolo.rate * i / rate));
}

Buffer RenderLayerOnce(const Desc::Layer& layer, uint64_t seed) {
  const size_t n = std::max<size_t>(1, Samples(layer.duration));
  Buffer out;
  switch (layer.kind) {
    case Desc::Kind::Tone:
    case Desc::Kind::Sweep:
      out = RenderOscillator(layer, n);
      break;
    case Desc::Kind::Noise:
      out = RenderNoise(layer, n, seed);
      break;
    case Desc::Kind::Notes:
      out = RenderNotes(layer, n);
      break;
    case Desc::Kind::Voice:
      out = RenderVoice(layer, n, seed);
      break;
    case Desc::Kind::Crackle:
    case Desc::Kind::Bubbles:
      out = RenderGrains(layer, n, seed);
      break;
  }
  ApplyFilter(out, layer.highPass, Biquad::Type::HighPass);
  ApplyFilter(out, layer.lowPass, Biquad::Type::LowPass);
  ApplyTremolo(out, layer.tremolo);
  if (layer.kind != Desc::Kind::Notes) ApplyEnvelope(out, 0, out.size(), layer.envelope);
  for (double& s : out) s *= layer.gain;
  return out;
}

void MixInto(Buffer& mix, const Buffer& part, size_t offset, bool wrap) {
  for (size_t i = 0; i < part.size(); ++i) {
    size_t at = offset + i;
    if (at >= mix.size()) {
      if (!wrap) break;
      at %= mix.size();
    }
    mix[at] += part[i];
  }
}

std::vector<int16_t> ToPcm(const Buffer& mix, double peak) {
  double loudest = 0;
  for (double s : mix) loudest = std::max(loudest, std::abs(s));
  const double scale = loudest > 0 ? peak * 32767 / loudest : 0;
  std::vector<int16_t> pcm(mix.size());
  for (size_t i = 0; i < mix.size(); ++i)
    pcm[i] = static_cast<int16_t>(std::clamp(std::lround(mix[i] * scale), -32767l, 32767l));
  return pcm;
}

// What Render makes, known from the description alone.
size_t SampleCount(const ClipDescription& description) {
  return std::max<size_t>(1, Samples(description.TotalLength()));
}

}  // namespace

AudioClip ClipSynth::Render(const ClipDescription& description) {
  Buffer mix(SampleCount(description));
  for (const auto& layer : description.layers) {
    for (int k = 0; k < layer.repeat; ++k) {
      const Buffer part = RenderLayerOnce(layer, layer.seed + 7919ull * k);
      MixInto(mix, part, Samples(layer.start + k * layer.every), description.loop);
    }
  }
  return AudioClip(description.name, ToPcm(mix, description.peak));
}

std::optional<AudioClip> ClipSynth::TryBuild(const nlohmann::json& description, const std::string& name,
                                             std::string& error, std::vector<std::string>* warnings) {
  auto parsed = ClipDescription::Parse(description, name, error, warnings);
  if (!parsed) return std::nullopt;
  return Render(*parsed);
}

namespace {
void Deliver(ClipSynth::Report* report, std::vector<std::string> errors, std::vector<std::string> warnings) {
  if (report) {
    report->errors.insert(report->errors.end(), errors.begin(), errors.end());
    report->warnings.insert(report->warnings.end(), warnings.begin(), warnings.end());
    return;
  }
  for (const auto& warning : warnings) Log::Warning(warning);
  for (const auto& error : errors) Log::Always(LogLevel::Error, error);
}

std::string SilenceMessage(std::string_view source, const std::string& problem, const std::string& name) {
  return "sound " + std::string(source) + ": " + problem + "; '" + name + "' plays silence";
}

// The samples of a checked description, read from the cache when an earlier run made them.
std::vector<int16_t> RenderCached(const ClipDescription& description, const ContentCache::Key& key) {
  if (auto bytes = ContentCache::Read(key);
      bytes && bytes->size() == SampleCount(description) * sizeof(int16_t)) {
    std::vector<int16_t> samples(bytes->size() / sizeof(int16_t));
    std::memcpy(samples.data(), bytes->data(), bytes->size());
    return samples;
  }
  AudioClip clip = ClipSynth::Render(description);
  const auto& samples = clip.Samples();
  ContentCache::Write(key,
                      {reinterpret_cast<const uint8_t*>(samples.data()), samples.size() * sizeof(int16_t)});
  return samples;
}

AudioClip Make(const nlohmann::json& description, const std::string& name, std::string_view source,
               ClipSynth::Report* report, bool lazy) {
  std::string error;
  std::vector<std::string> warnings;
  auto parsed = ClipDescription::Parse(description, name, error, &warnings);
  for (auto& warning : warnings) warning = "sound " + std::string(source) + ": " + warning;
  if (!parsed) {
    Deliver(report, {SilenceMessage(source, error, name)}, std::move(warnings));
    return AudioClip::Silent(name, ClipSynth::silentLength);
  }
  Deliver(report, {}, std::move(warnings));
  if (!lazy) return ClipSynth::Render(*parsed);
  // The name seeds the noise, so it is part of what the samples are made from.
  const ContentCache::Key key = ContentCache::KeyBuilder()
                                    .Add("clip")
                                    .Add(ClipSynth::cacheVersion)
                                    .Add(int64_t{AudioClip::sampleRate})
                                    .Add(name)
                                    .Add(description.dump())
                                    .Done();
  const size_t count = SampleCount(*parsed);
  return AudioClip::Lazy(
      name, [d = std::move(*parsed), key] { return RenderCached(d, key); }, count);
}
}  // namespace

AudioClip ClipSynth::Build(const nlohmann::json& description, const std::string& name,
                           std::string_view source, Report* report) {
  return Make(description, name, source, report, false);
}

AudioClip ClipSynth::BuildLazy(const nlohmann::json& description, const std::string& name,
                               std::string_view source, Report* report) {
  return Make(description, name, source, report, true);
}

AudioClip ClipSynth::BuildFromText(std::string_view text, const std::string& name, std::string_view source,
                                   Report* report) {
  std::string problem;
  const std::optional<nlohmann::json> description = JsonReader::Parse(text, maxDescriptionBytes, problem);
  if (!description) {
    Deliver(report, {SilenceMessage(source, problem, name)}, {});
    return AudioClip::Silent(name, silentLength);
  }
  return Build(*description, name, source, report);
}

}  // namespace Engine
