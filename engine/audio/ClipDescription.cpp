#include "engine/audio/ClipDescription.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <stdexcept>

namespace Engine {

namespace {

using json = nlohmann::json;
using Desc = ClipDescription;

struct DescriptionError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

std::string FormatNumber(double v) {
  std::ostringstream out;
  out << v;
  return out.str();
}

// Reads the fields of one JSON object, checking types and ranges, and remembers which keys were
// read so the rest can be reported as unknown.
class FieldReader {
 public:
  FieldReader(const json& object, std::string where) : object(object), where(std::move(where)) {
    if (!object.is_object()) Fail("must be a JSON object");
  }

  [[noreturn]] void Fail(const std::string& message) const { throw DescriptionError(where + ": " + message); }

  bool Has(const char* key) {
    used.insert(key);
    return object.contains(key);
  }

  const json& Raw(const char* key) {
    used.insert(key);
    return object.at(key);
  }

  double Number(const char* key, double fallback, double min, double max) {
    if (!Has(key)) return fallback;
    return CheckedNumber(object.at(key), key, min, max);
  }

  double RequiredNumber(const char* key, double min, double max) {
    if (!Has(key)) Fail(std::string("'") + key + "' is missing");
    return CheckedNumber(object.at(key), key, min, max);
  }

  double CheckedNumber(const json& value, const std::string& key, double min, double max) const {
    if (!value.is_number()) Fail("'" + key + "' must be a number");
    const double v = value.get<double>();
    if (!std::isfinite(v) || v < min || v > max)
      Fail("'" + key + "' is " + FormatNumber(v) + ", must be between " + FormatNumber(min) + " and " +
           FormatNumber(max));
    return v;
  }

  bool Bool(const char* key, bool fallback) {
    if (!Has(key)) return fallback;
    if (!object.at(key).is_boolean()) Fail(std::string("'") + key + "' must be true or false");
    return object.at(key).get<bool>();
  }

  std::string Text(const char* key, const std::string& fallback) {
    if (!Has(key)) return fallback;
    if (!object.at(key).is_string()) Fail(std::string("'") + key + "' must be a text");
    return object.at(key).get<std::string>();
  }

  // A number, or a list of numbers spread evenly over the layer.
  Desc::Curve CurveOf(const char* key, double min, double max) {
    Desc::Curve curve;
    if (!Has(key)) return curve;
    const json& value = object.at(key);
    if (value.is_array()) {
      if (value.empty() || value.size() > 256) Fail(std::string("'") + key + "' must list 1 to 256 numbers");
      for (size_t i = 0; i < value.size(); ++i)
        curve.points.push_back(
            CheckedNumber(value[i], std::string(key) + "[" + std::to_string(i) + "]", min, max));
    } else {
      curve.points.push_back(CheckedNumber(value, key, min, max));
    }
    return curve;
  }

  // Reports the keys of `own` (by default the object read) that were never asked for.
  void ReportUnknown(std::vector<std::string>* warnings, const json* own = nullptr) const {
    if (!warnings) return;
    for (const auto& [key, value] : (own ? *own : object).items())
      if (!used.contains(key)) warnings->push_back(where + ": unknown field '" + key + "' ignored");
  }

  const std::string& Where() const { return where; }

 private:
  const json& object;
  std::string where;
  std::set<std::string, std::less<>> used;
};

template <class E>
E Choose(FieldReader& reader, const char* key, E fallback, const std::map<std::string, E>& choices) {
  if (!reader.Has(key)) return fallback;
  const std::string text = reader.Text(key, "");
  auto it = choices.find(text);
  if (it != choices.end()) return it->second;
  std::string known;
  for (const auto& [name, value] : choices) known += (known.empty() ? "" : ", ") + name;
  reader.Fail("unknown " + std::string(key) + " '" + text + "' (known: " + known + ")");
}

const std::map<std::string, Desc::Kind> kinds = {
    {"tone", Desc::Kind::Tone},      {"sweep", Desc::Kind::Sweep}, {"noise", Desc::Kind::Noise},
    {"notes", Desc::Kind::Notes},    {"voice", Desc::Kind::Voice}, {"crackle", Desc::Kind::Crackle},
    {"bubbles", Desc::Kind::Bubbles}};
const std::map<std::string, Desc::Wave> waves = {{"sine", Desc::Wave::Sine},
                                                 {"square", Desc::Wave::Square},
                                                 {"triangle", Desc::Wave::Triangle},
                                                 {"saw", Desc::Wave::Saw}};
const std::map<std::string, Desc::NoiseColor> colors = {
    {"white", Desc::NoiseColor::White}, {"pink", Desc::NoiseColor::Pink}, {"brown", Desc::NoiseColor::Brown}};

// Formant frequencies of an adult speaker; voices scale them with "formants".
const std::map<std::string, Desc::Formants> vowelTable = {
    {"a", {730, 1090, 2440, 1}},    {"e", {530, 1840, 2480, 1}},    {"i", {270, 2290, 3010, 0.8}},
    {"o", {570, 840, 2410, 1}},     {"u", {300, 870, 2240, 0.8}},   {"uh", {640, 1190, 2390, 1}},
    {"ae", {660, 1720, 2410, 1}},   {"er", {490, 1350, 1690, 0.9}}, {"oo", {440, 1020, 2240, 0.9}},
    {"m", {250, 1100, 2300, 0.35}}, {"n", {250, 1700, 2600, 0.35}}, {"w", {300, 610, 2200, 0.6}},
    {"y", {260, 2070, 3020, 0.6}},  {"r", {460, 1190, 1600, 0.7}},  {"l", {360, 1300, 2800, 0.6}}};

double NoteFrequency(const std::string& name, const std::string& where) {
  static const std::map<char, int> steps = {{'C', 0}, {'D', 2}, {'E', 4}, {'F', 5},
                                            {'G', 7}, {'A', 9}, {'B', 11}};
  auto step = name.empty() ? steps.end() : steps.find(name[0]);
  size_t pos = 1;
  int semitone = step == steps.end() ? -1 : step->second;
  if (semitone >= 0 && pos < name.size() && (name[pos] == '#' || name[pos] == 'b'))
    semitone += name[pos++] == '#' ? 1 : -1;
  const bool octaveOk = pos + 1 == name.size() && name[pos] >= '0' && name[pos] <= '8';
  if (semitone < -1 || step == steps.end() || !octaveOk)
    throw DescriptionError(where + ": '" + name + "' is not a note (write C4, F#5, Bb3 or R for a rest)");
  const int midi = (name[pos] - '0' + 1) * 12 + semitone;
  return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

// "C5:0.5 E5 G5:2 R | C6" — a note or R (rest), optionally ':' and its length in beats (1 if left
// out); '|' marks bars for the reader and is skipped.
std::vector<Desc::Note> ParseNotes(const std::string& text, const std::string& where) {
  std::vector<Desc::Note> notes;
  std::istringstream in(text);
  std::string token;
  while (in >> token) {
    if (token == "|") continue;
    const size_t colon = token.find(':');
    const std::string pitch = token.substr(0, colon);
    Desc::Note note;
    if (colon != std::string::npos) {
      const std::string beats = token.substr(colon + 1);
      char* end = nullptr;
      note.beats = std::strtod(beats.c_str(), &end);
      if (beats.empty() || *end != '\0' || !(note.beats > 0 && note.beats <= 64))
        throw DescriptionError(where + ": '" + token +
                               "' needs a length in beats between 0 and 64 after ':'");
    }
    note.frequency = pitch == "R" ? 0 : NoteFrequency(pitch, where);
    notes.push_back(note);
    if (notes.size() > 4096) throw DescriptionError(where + ": more than 4096 notes");
  }
  if (notes.empty()) throw DescriptionError(where + ": 'notes' holds no notes");
  return notes;
}

std::vector<Desc::Formants> ParseVowels(const std::string& text, const std::string& where) {
  std::vector<Desc::Formants> vowels;
  std::istringstream in(text);
  std::string token;
  while (in >> token) {
    auto it = vowelTable.find(token);
    if (it == vowelTable.end()) {
      std::string known;
      for (const auto& [name, f] : vowelTable) known += (known.empty() ? "" : " ") + name;
      throw DescriptionError(where + ": unknown vowel '" + token + "' (known: " + known + ")");
    }
    vowels.push_back(it->second);
  }
  if (vowels.empty() || vowels.size() > 64)
    throw DescriptionError(where + ": 'vowels' must name 1 to 64 sounds");
  return vowels;
}

Desc::Envelope ParseEnvelope(FieldReader& layer, std::vector<std::string>* warnings) {
  Desc::Envelope envelope;
  if (!layer.Has("envelope")) return envelope;
  FieldReader reader(layer.Raw("envelope"), layer.Where() + " envelope");
  envelope.attack = reader.Number("attack", envelope.attack, 0, Desc::maxLength);
  envelope.decay = reader.Number("decay", envelope.decay, 0, Desc::maxLength);
  envelope.sustain = reader.Number("sustain", envelope.sustain, 0, 1);
  envelope.release = reader.Number("release", envelope.release, 0, Desc::maxLength);
  reader.ReportUnknown(warnings);
  return envelope;
}

Desc::Modulation ParseModulation(FieldReader& layer, const char* key, double maxDepth,
                                 std::vector<std::string>* warnings) {
  Desc::Modulation modulation;
  if (!layer.Has(key)) return modulation;
  FieldReader reader(layer.Raw(key), layer.Where() + " " + key);
  modulation.rate = reader.RequiredNumber("rate", 0, 1000);
  modulation.depth = reader.Number("depth", 0.5, 0, maxDepth);
  reader.ReportUnknown(warnings);
  return modulation;
}

uint64_t HashName(const std::string& name) {
  uint64_t h = 1469598103934665603ull;  // FNV-1a
  for (unsigned char c : name) h = (h ^ c) * 1099511628211ull;
  return h;
}

void ParseKindFields(FieldReader& reader, Desc::Layer& layer) {
  using Kind = Desc::Kind;
  const double maxF = Desc::maxFrequency;
  if (layer.kind != Kind::Noise && layer.kind != Kind::Crackle && layer.kind != Kind::Bubbles)
    layer.wave =
        Choose(reader, "wave", layer.kind == Kind::Voice ? Desc::Wave::Saw : Desc::Wave::Sine, waves);
  switch (layer.kind) {
    case Kind::Tone:
      layer.frequency = reader.CurveOf("freq", 1, maxF);
      if (layer.frequency.Empty()) reader.Fail("'freq' is missing");
      break;
    case Kind::Sweep:
      layer.frequency.points = {reader.RequiredNumber("from", 1, maxF), reader.RequiredNumber("to", 1, maxF)};
      break;
    case Kind::Noise:
      layer.color = Choose(reader, "color", Desc::NoiseColor::White, colors);
      break;
    case Kind::Notes:
      layer.tempo = reader.Number("tempo", layer.tempo, 1, 1000);
      layer.gate = reader.Number("gate", layer.gate, 0.01, 1);
      if (!reader.Has("notes")) reader.Fail("'notes' is missing");
      layer.notes = ParseNotes(reader.Text("notes", ""), reader.Where());
      break;
    case Kind::Voice:
      layer.frequency = reader.CurveOf("pitch", 20, 4000);
      if (layer.frequency.Empty()) reader.Fail("'pitch' is missing");
      if (!reader.Has("vowels")) reader.Fail("'vowels' is missing");
      layer.vowels = ParseVowels(reader.Text("vowels", ""), reader.Where());
      layer.breath = reader.Number("breath", 0, 0, 1);
      layer.formantScale = reader.Number("formants", 1, 0.5, 3);
      break;
    case Kind::Crackle:
    case Kind::Bubbles:
      layer.density = reader.Number("density", layer.density, 0.1, 5000);
      layer.grain = reader.Number("grain", layer.grain, 0.0005, 1);
      layer.jitter = reader.Number("jitter", layer.jitter, 0, 1);
      if (layer.density * layer.grain > 50)
        reader.Fail("grains overlap more than 50 deep; lower 'density' or 'grain'");
      if (layer.kind == Kind::Bubbles)
        layer.frequency.points = {reader.Number("low", 400, 20, maxF), reader.Number("high", 1200, 20, maxF)};
      break;
  }
}

// Seconds of sound the synthesiser renders for a layer: overlapping grains each cost their own
// length, so a dense cloud counts as deep as it is.
double LayerWork(const Desc::Layer& layer) {
  const bool grains = layer.kind == Desc::Kind::Crackle || layer.kind == Desc::Kind::Bubbles;
  const double depth = grains ? std::max(1.0, layer.density * layer.grain * 1.4) : 1.0;
  return layer.repeat * layer.duration * depth;
}

// `value` is the layer with the clip's layerDefaults merged in; only the layer's own fields
// (`own`) are reported as unknown, since defaults may carry fields some kinds do not use.
Desc::Layer ParseLayer(const json& value, const json& own, const std::string& where, uint64_t seed,
                       std::vector<std::string>* warnings) {
  FieldReader reader(value, where);
  Desc::Layer layer;
  if (!reader.Has("kind")) reader.Fail("'kind' is missing");
  layer.kind = Choose(reader, "kind", Desc::Kind::Tone, kinds);
  layer.start = reader.Number("start", 0, 0, Desc::maxLength);
  layer.gain = reader.Number("gain", 1, 0, 100);
  layer.envelope = ParseEnvelope(reader, warnings);
  layer.lowPass = reader.CurveOf("lowpass", 10, Desc::maxFrequency);
  layer.highPass = reader.CurveOf("highpass", 10, Desc::maxFrequency);
  layer.tremolo = ParseModulation(reader, "tremolo", 1, warnings);
  layer.vibrato = ParseModulation(reader, "vibrato", 12, warnings);
  layer.repeat = static_cast<int>(reader.Number("repeat", 1, 1, 1000));
  layer.every = reader.Number("every", 0, 0, Desc::maxLength);
  layer.seed = reader.Has("seed") ? static_cast<uint64_t>(reader.Number("seed", 0, 0, 1e15)) : seed;
  ParseKindFields(reader, layer);

  if (layer.kind == Desc::Kind::Notes) {
    if (reader.Has("duration"))
      reader.Fail("a notes layer takes its length from its notes; remove 'duration'");
    double beats = 0;
    for (const auto& note : layer.notes) beats += note.beats;
    layer.duration = beats * 60 / layer.tempo;
  } else {
    if (!reader.Has("duration")) reader.Fail("'duration' is missing");
    // A negative or zero length is refused here with the value in the message.
    layer.duration = reader.RequiredNumber("duration", 0.0005, Desc::maxLength);
  }
  if (layer.repeat > 1 && layer.every <= 0)
    reader.Fail("'repeat' needs 'every', the seconds between repetitions");
  if (layer.End() > Desc::maxLength)
    reader.Fail("ends at " + FormatNumber(layer.End()) + " s, past the " + FormatNumber(Desc::maxLength) +
                " s a clip may last");
  reader.ReportUnknown(warnings, &own);
  return layer;
}

// Each layer gets the clip's layerDefaults under its own fields.
json WithDefaults(const json& defaults, const json& value) {
  if (defaults.is_null() || !value.is_object()) return value;
  json merged = defaults;
  merged.merge_patch(value);
  return merged;
}

}  // namespace

double Desc::Curve::At(double fraction) const {
  if (points.empty()) return 0;
  if (points.size() == 1) return points[0];
  const double x = std::clamp(fraction, 0.0, 1.0) * (points.size() - 1);
  const size_t i = std::min(static_cast<size_t>(x), points.size() - 2);
  const double t = x - i;
  return points[i] + (points[i + 1] - points[i]) * t;
}

double Desc::Curve::AtLog(double fraction) const {
  if (points.size() < 2) return At(fraction);
  const double x = std::clamp(fraction, 0.0, 1.0) * (points.size() - 1);
  const size_t i = std::min(static_cast<size_t>(x), points.size() - 2);
  const double t = x - i;
  return points[i] * std::pow(points[i + 1] / points[i], t);
}

double Desc::TotalLength() const {
  if (length > 0) return length;
  double end = 0;
  for (const auto& layer : layers) end = std::max(end, layer.End());
  return end;
}

std::optional<Desc> Desc::Parse(const json& value, const std::string& name, std::string& error,
                                std::vector<std::string>* warnings) {
  try {
    FieldReader reader(value, "clip");
    Desc desc;
    desc.name = reader.Text("name", name);
    desc.length = reader.Number("length", 0, 0, maxLength);
    desc.peak = reader.Number("peak", desc.peak, 0.01, 1);
    desc.loop = reader.Bool("loop", false);
    const json layerDefaults = reader.Has("layerDefaults") ? reader.Raw("layerDefaults") : json();
    if (!layerDefaults.is_null() && !layerDefaults.is_object())
      reader.Fail("'layerDefaults' must be a JSON object");
    if (!reader.Has("layers") || !reader.Raw("layers").is_array() || reader.Raw("layers").empty())
      reader.Fail("'layers' must be a list of at least one layer");
    const json& layers = reader.Raw("layers");
    if (layers.size() > 256) reader.Fail("more than 256 layers");
    const uint64_t seed = HashName(desc.name);
    for (size_t i = 0; i < layers.size(); ++i)
      desc.layers.push_back(ParseLayer(WithDefaults(layerDefaults, layers[i]), layers[i],
                                       "layer " + std::to_string(i), seed + i, warnings));
    double work = 0;
    for (const auto& layer : desc.layers) work += LayerWork(layer);
    if (work > 10 * maxLength)
      reader.Fail("layers add up to " + FormatNumber(work) + " s of sound; at most " +
                  FormatNumber(10 * maxLength));
    reader.ReportUnknown(warnings);
    return desc;
  } catch (const DescriptionError& e) {
    error = e.what();
  } catch (const json::exception& e) {
    error = std::string("malformed description: ") + e.what();
  }
  return std::nullopt;
}

}  // namespace Engine
