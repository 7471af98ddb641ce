#pragma once

#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <vector>

namespace Engine {

// The checked form of a sound description, the small JSON document designers write to describe
// a clip as layers of tones, sweeps, noise, note sequences, voice syllables and grain clouds.
// See content/sounds/README.md for the format.
struct ClipDescription {
  enum class Kind { Tone, Sweep, Noise, Notes, Voice, Crackle, Bubbles };
  enum class Wave { Sine, Square, Triangle, Saw };
  enum class NoiseColor { White, Pink, Brown };

  static constexpr double maxLength = 60;  // seconds; anything longer is a mistake
  static constexpr double maxFrequency = 20000;

  struct Envelope {
    double attack = 0.005;
    double decay = 0;
    double sustain = 1;  // level, 0..1
    double release = 0.01;
  };

  // A value over a layer's duration: evenly spaced points joined by straight lines. Frequencies
  // are joined on a logarithmic scale, so a sweep sounds even.
  struct Curve {
    std::vector<double> points;
    bool Empty() const { return points.empty(); }
    double At(double fraction) const;
    double AtLog(double fraction) const;
  };

  struct Modulation {
    double rate = 0;   // Hz
    double depth = 0;  // tremolo: 0..1 of the level; vibrato: semitones
  };

  struct Note {
    double frequency = 0;  // 0 is a rest
    double beats = 1;
  };

  struct Formants {
    double f1 = 0, f2 = 0, f3 = 0;
    double level = 1;
  };

  struct Layer {
    Kind kind = Kind::Tone;
    Wave wave = Wave::Sine;
    NoiseColor color = NoiseColor::White;
    double start = 0;
    double duration = 0;  // one repetition, envelope included
    double gain = 1;
    Envelope envelope;
    Curve frequency;  // tone and sweep pitch, voice pitch; bubbles: lowest and highest
    Curve lowPass, highPass;
    Modulation tremolo, vibrato;
    int repeat = 1;
    double every = 0;  // seconds between repetitions
    uint64_t seed = 0;
    // Notes
    std::vector<Note> notes;
    double tempo = 120;  // beats a minute
    double gate = 0.9;   // part of each note that sounds
    // Voice
    std::vector<Formants> vowels;
    double breath = 0;        // share of noise in the voice
    double formantScale = 1;  // above 1: smaller throat (women, children, cats)
    // Crackle and bubbles
    double density = 20;  // grains a second
    double grain = 0.01;  // seconds
    double jitter = 1;    // 0: evenly spaced grains, 1: random

    double End() const { return start + (repeat - 1) * every + duration; }
  };

  std::string name;
  double length = 0;  // seconds; 0 = up to the end of the last layer
  double peak = 0.7;  // the clip is scaled so its loudest sample reaches this
  bool loop = false;  // sound past the end wraps to the start, so the clip loops without a seam
  std::vector<Layer> layers;

  double TotalLength() const;

  // Reads and checks a description; on failure returns nothing and sets error to a message
  // naming the layer and field at fault. Unknown fields are reported in warnings, not refused.
  static std::optional<ClipDescription> Parse(const nlohmann::json& json, const std::string& name,
                                              std::string& error,
                                              std::vector<std::string>* warnings = nullptr);
};

}  // namespace Engine
