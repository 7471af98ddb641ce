/*
 * Checks how JSON descriptions are turned into sound samples and how bad ones are refused. Valid
 * descriptions go through ClipSynth::TryBuild, mostly by way of Make, and the samples are then
 * measured by cutting out a time window and taking its level, pitch or brightness. Bad
 * descriptions go through a table that runs each one through both TryBuild, which hands back a
 * reason, and Build, which logs the reason and returns short silence. Measurements are compared
 * within tolerances, while lengths and rests are expected to be exact.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/audio/ClipSynth.h"
#include "engine/core/Log.h"

using namespace Engine;
using nlohmann::json;

namespace {

// The text must be valid JSON, since json::parse throws otherwise. When the description is
// refused, the reason is recorded as a failure and an empty clip is returned, so the calling test
// carries on with its checks. Each clip made here has the name "test", and noise made here
// therefore has the same seed.
AudioClip Make(const char* text) {
  std::string error;
  auto clip = ClipSynth::TryBuild(json::parse(text), "test", error);
  EXPECT_TRUE(clip) << error;
  return clip ? std::move(*clip) : AudioClip();
}

// Samples from `from` to `to` seconds.
std::vector<int16_t> Window(const AudioClip& clip, double from, double to) {
  const auto& s = clip.Samples();
  // Both ends are limited to the sample count, so a window beyond the clip comes back short or
  // empty instead of reading past the end. From 0.5 to 1.0 s means samples 22050 up to, but not
  // including, 44100. The start must not lie after the end.
  const auto a = std::min(s.size(), static_cast<size_t>(from * AudioClip::sampleRate));
  const auto b = std::min(s.size(), static_cast<size_t>(to * AudioClip::sampleRate));
  return {s.begin() + a, s.begin() + b};
}

double Rms(const std::vector<int16_t>& s) {
  double sum = 0;
  // Squares are summed as doubles, because a few full-scale squares already exceed the range of an
  // int. The result uses 1 for full level, so a constant 16384 gives about 0.5; an empty window
  // gives 0.
  for (int16_t v : s) sum += double(v) * v;
  return s.empty() ? 0 : std::sqrt(sum / s.size()) / 32767;
}

int MaxAbs(const std::vector<int16_t>& s) {
  int m = 0;
  // Widened to int first, because the magnitude of -32768 does not fit into 16 bits.
  for (int16_t v : s) m = std::max(m, std::abs(int(v)));
  return m;
}

// Frequency of a periodic signal from its upward zero crossings.
double Pitch(const std::vector<int16_t>& s) {
  // Counts the steps from below zero to zero or above, one for each period of a simple wave: 176
  // of them in 0.4 s give 440 Hz. One crossing more or less shifts the result by 1 divided by the
  // window length, 2.5 Hz for 0.4 s and 10 Hz for 0.1 s, which is why short windows need wide
  // tolerances. The window must not be empty.
  int crossings = 0;
  for (size_t i = 1; i < s.size(); ++i)
    if (s[i - 1] < 0 && s[i] >= 0) ++crossings;
  return crossings * double(AudioClip::sampleRate) / s.size();
}

// Share of the signal's energy that is in fast changes: high for hiss, low for rumble.
double Brightness(const std::vector<int16_t>& s) {
  std::vector<int16_t> diff;
  // Halved so that the largest possible step, 65535, still fits into 16 bits.
  for (size_t i = 1; i < s.size(); ++i) diff.push_back(static_cast<int16_t>((s[i] - s[i - 1]) / 2));
  // Dividing by the signal's own level makes the result independent of loudness. White noise comes
  // out near 0.71. The signal must not be silent, or this divides by zero.
  return Rms(diff) / Rms(s);
}

TEST(ClipSynthTest, ToneHasItsLengthRatePitchAndEnergy) {
  const AudioClip clip = Make(R"({"layers": [{"kind": "tone", "freq": 440, "duration": 0.5}]})");
  EXPECT_EQ(clip.Name(), "test");
  EXPECT_EQ(AudioClip::sampleRate, 44100);
  EXPECT_EQ(clip.SampleCount(), 22050);
  EXPECT_DOUBLE_EQ(clip.Length(), 0.5);
  // The window keeps 0.05 s away from both ends, so a fade there cannot disturb the count.
  EXPECT_NEAR(Pitch(Window(clip, 0.05, 0.45)), 440, 5);
  EXPECT_GT(clip.Rms(), 0.4) << "a sine at peak 0.7 has an RMS near 0.49";
  EXPECT_NEAR(clip.Peak(), 0.7 * 32767, 40) << "clips are scaled to their peak";
}

// All four shapes rise through zero once per period, so the same pitch measure fits them. In the
// 0.3 s window one crossing is worth 3.3 Hz, and the tolerance of 6 allows for one too many or too
// few.
TEST(ClipSynthTest, EveryWaveSoundsAtItsFrequency) {
  for (const char* wave : {"sine", "square", "triangle", "saw"}) {
    const std::string text =
        std::string(R"({"layers": [{"kind": "tone", "freq": 300, "duration": 0.4, "wave": ")") + wave +
        R"("}]})";
    std::string error;
    auto clip = ClipSynth::TryBuild(json::parse(text), "w", error);
    ASSERT_TRUE(clip) << error;
    EXPECT_NEAR(Pitch(Window(*clip, 0.05, 0.35)), 300, 6) << wave;
  }
}

TEST(ClipSynthTest, EnvelopeRisesAndEndsInSilence) {
  // The stages fill the one second like this: attack to 0.1 s, decay to 0.2 s, sustain at half
  // level to 0.7 s, then release to the end. The release lies inside the duration and does not
  // lengthen the clip. Each window below sits within one stage, except the one around 0.1 s, which
  // catches the top of the attack.
  const AudioClip clip = Make(R"({"layers": [{"kind": "tone", "freq": 440, "duration": 1.0,
      "envelope": {"attack": 0.1, "decay": 0.1, "sustain": 0.5, "release": 0.3}}]})");
  const int peak = clip.Peak();
  EXPECT_LT(MaxAbs(Window(clip, 0, 0.01)), peak * 0.15) << "attack starts from silence";
  EXPECT_NEAR(MaxAbs(Window(clip, 0.09, 0.11)), peak, peak * 0.05) << "attack reaches full level";
  EXPECT_NEAR(MaxAbs(Window(clip, 0.3, 0.6)), peak * 0.5, peak * 0.05) << "sustain level";
  EXPECT_LT(MaxAbs(Window(clip, 0.99, 1.0)), peak * 0.02) << "release ends in silence";
  EXPECT_GT(MaxAbs(Window(clip, 0.75, 0.8)), MaxAbs(Window(clip, 0.9, 0.95))) << "release falls";
}

TEST(ClipSynthTest, SweepGlidesFromItsStartToItsEndFrequency) {
  const AudioClip clip = Make(R"({"layers": [{"kind": "sweep", "from": 200, "to": 2000, "duration": 1.0}]})");
  // The limits leave the shape of the glide open. Over the first tenth a straight glide averages
  // 290 Hz and one with even ratios about 225 Hz; over the last tenth they average about 1910 and
  // 1786 Hz. All of these pass.
  EXPECT_NEAR(Pitch(Window(clip, 0.0, 0.1)), 250, 60);
  EXPECT_NEAR(Pitch(Window(clip, 0.9, 1.0)), 1800, 250);
}

TEST(ClipSynthTest, FiltersShapeNoise) {
  // The filter text is placed directly after the duration value, so it has to begin with a comma
  // or be empty. The clips share one name and hence one noise seed, which leaves the filter as the
  // difference between them.
  auto noise = [](const char* filter) {
    return Make((std::string(R"({"layers": [{"kind": "noise", "duration": 0.5)") + filter + "}]}").c_str());
  };
  const double white = Brightness(noise("").Samples());
  const double dull = Brightness(noise(R"(, "lowpass": 500)").Samples());
  const double hiss = Brightness(noise(R"(, "highpass": 8000)").Samples());
  EXPECT_LT(dull, white * 0.3);
  EXPECT_GT(hiss, white);
  EXPECT_LT(
      Brightness(Make(R"({"layers": [{"kind": "noise", "color": "brown", "duration": 0.5}]})").Samples()),
      white * 0.3);
}

TEST(ClipSynthTest, NotesFollowTempoWithRests) {
  // At tempo 120 a beat lasts 0.5 s. A4 has no length and takes one beat, the rest takes one, the
  // bar line takes no time and A5 takes one, which makes 1.5 s. The pitch windows stay 0.05 s or
  // more inside their notes.
  const AudioClip clip = Make(R"({"layers": [{"kind": "notes", "tempo": 120, "notes": "A4 R:1 | A5:1"}]})");
  EXPECT_DOUBLE_EQ(clip.Length(), 1.5);
  EXPECT_NEAR(Pitch(Window(clip, 0.05, 0.4)), 440, 8);
  EXPECT_EQ(MaxAbs(Window(clip, 0.5, 1.0)), 0) << "the rest is silent";
  EXPECT_NEAR(Pitch(Window(clip, 1.05, 1.4)), 880, 12);
}

TEST(ClipSynthTest, RepeatsPlaceCopiesAtTheirInterval) {
  // The copies start at 0, 0.3 and 0.6 s and last 0.05 s each. The loud windows lie 0.01 s inside
  // them, and the quiet ones fall in the gaps, where the samples must be exactly zero. The last
  // quiet window works because the length of 1.0 keeps the clip going beyond the final copy, which
  // ends at 0.65 s.
  const AudioClip clip = Make(R"({"length": 1.0, "layers": [{"kind": "tone", "freq": 1000, "duration": 0.05,
      "repeat": 3, "every": 0.3}]})");
  for (double at : {0.0, 0.3, 0.6}) EXPECT_GT(Rms(Window(clip, at + 0.01, at + 0.04)), 0.3) << at;
  for (double at : {0.15, 0.45, 0.8}) EXPECT_EQ(MaxAbs(Window(clip, at, at + 0.05)), 0) << at;
}

TEST(ClipSynthTest, LoopingClipWrapsItsTailToTheStart) {
  // The tone runs from 0.9 to 1.2 s in a clip of 1.0 s, so 0.2 s stick out. With loop on they are
  // moved to the start, where the window up to 0.15 s finds them; with loop off they are cut. The
  // length stays the same in both cases.
  const char* base = R"({"length": 1.0, "loop": %s, "layers": [{"kind": "tone", "freq": 500, "start": 0.9,
      "duration": 0.3}]})";
  // Must hold the whole description with the flag filled in: snprintf would cut off a longer one,
  // and the rest would no longer parse.
  char text[256];
  std::snprintf(text, sizeof text, base, "true");
  const AudioClip looped = Make(text);
  std::snprintf(text, sizeof text, base, "false");
  const AudioClip cut = Make(text);
  EXPECT_EQ(looped.SampleCount(), 44100);
  EXPECT_EQ(cut.SampleCount(), 44100);
  EXPECT_GT(Rms(Window(looped, 0.0, 0.15)), 0.3);
  EXPECT_EQ(MaxAbs(Window(cut, 0.0, 0.15)), 0);
}

TEST(ClipSynthTest, VoiceAndGrainKindsMakeSound) {
  // Only the overall level is checked, as these kinds have no single steady pitch to measure.
  for (const char* layer : {
           R"({"kind": "voice", "pitch": [140, 110], "vowels": "uh o", "duration": 0.5})",
           R"({"kind": "crackle", "density": 30, "duration": 0.5})",
           R"({"kind": "bubbles", "low": 500, "high": 2000, "density": 30, "duration": 0.5})",
       }) {
    std::string error;
    auto clip = ClipSynth::TryBuild(json::parse(std::string(R"({"layers": [)") + layer + "]}"), "k", error);
    ASSERT_TRUE(clip) << error;
    EXPECT_GT(clip->Rms(), 0.02) << layer;
  }
}

TEST(ClipSynthTest, SameDescriptionGivesSameSamplesAndNamesSeedTheNoise) {
  // Noise is used because its samples depend on the seed. The same name has to give equal samples
  // on every build, and another name different ones, so two noise clips do not sound identical.
  const json noise = json::parse(R"({"layers": [{"kind": "noise", "duration": 0.1}]})");
  std::string error;
  const auto a = ClipSynth::TryBuild(noise, "a", error);
  const auto again = ClipSynth::TryBuild(noise, "a", error);
  const auto b = ClipSynth::TryBuild(noise, "b", error);
  ASSERT_TRUE(a && again && b);
  EXPECT_EQ(a->Samples(), again->Samples());
  EXPECT_NE(a->Samples(), b->Samples());
}

TEST(ClipSynthTest, UnknownFieldIsAWarningNotAFailure) {
  std::string error;
  std::vector<std::string> warnings;
  auto clip = ClipSynth::TryBuild(json::parse(R"({"layers": [{"kind": "tone", "freq": 440, "duration": 0.1,
      "gian": 2}]})"),
                                  "w", error, &warnings);
  ASSERT_TRUE(clip) << error;
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_NE(warnings[0].find("'gian'"), std::string::npos) << warnings[0];
}

// The expected text is matched as a part of the message, so wording around it may change without
// touching the table.
struct BadClipCase {
  const char* description;
  const char* expected;  // part of the error message
};

class BadDescriptionTest : public ::testing::TestWithParam<BadClipCase> {
 protected:
  void SetUp() override {
    Log::SetEnabled(true);
    // The sink points to this fixture, and gtest makes a new one for each table row, so it is set
    // before each row and cleared after it. Only errors are kept, because the test counts them.
    Log::SetSink([this](LogLevel level, std::string_view line) {
      if (level == LogLevel::Error) errors.emplace_back(line);
    });
  }
  void TearDown() override { Log::SetSink(nullptr); }
  std::vector<std::string> errors;
};

TEST_P(BadDescriptionTest, IsRefusedWithAReasonAndPlaysShortSilence) {
  const BadClipCase& c = GetParam();
  const json description = json::parse(c.description);
  std::string error;
  // TryBuild reports only through its return value and the error text. The count of one logged
  // error further down covers both calls, so it would also fail if TryBuild wrote an error of its
  // own.
  EXPECT_FALSE(ClipSynth::TryBuild(description, "bad", error));
  EXPECT_NE(error.find(c.expected), std::string::npos) << "error was: " << error;

  // Build takes the same description but has no way to fail: it logs the reason along with the
  // given path and returns a silent clip that keeps the requested name.
  const AudioClip clip = ClipSynth::Build(description, "AudioBad", "content/sounds/AudioBad.json");
  EXPECT_EQ(clip.Name(), "AudioBad");
  EXPECT_TRUE(clip.IsSilent());
  EXPECT_DOUBLE_EQ(clip.Length(), ClipSynth::silentLength);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("content/sounds/AudioBad.json"), std::string::npos) << errors[0];
  EXPECT_NE(errors[0].find(c.expected), std::string::npos) << errors[0];
}

// Each description here must be valid JSON, because the test parses it before the synth sees it.
// Several rows are about sums and not single fields: start 50 plus duration 20 ends at 70 s; 900
// copies one second apart end after about 899 s; at tempo 1 a beat lasts 60 s, so 128 beats run
// for 7680 s. Twenty copies of 50 s of noise end within 52 s but need 1000 s of rendering, and are
// refused for that total.
INSTANTIATE_TEST_SUITE_P(
    Table, BadDescriptionTest,
    ::testing::Values(
        BadClipCase{R"([1, 2])", "must be a JSON object"}, BadClipCase{R"({})", "'layers'"},
        BadClipCase{R"({"layers": []})", "'layers'"},
        BadClipCase{R"({"layers": [7]})", "layer 0: must be a JSON object"},
        BadClipCase{R"({"layers": [{"kind": "laser", "duration": 1}]})", "unknown kind 'laser'"},
        BadClipCase{R"({"layers": [{"freq": 440, "duration": 1}]})", "'kind' is missing"},
        BadClipCase{R"({"layers": [{"kind": "tone", "freq": 440, "duration": -1}]})", "'duration' is -1"},
        BadClipCase{R"({"layers": [{"kind": "tone", "freq": 440, "duration": 0}]})", "'duration' is 0"},
        BadClipCase{R"({"layers": [{"kind": "tone", "freq": 440}]})", "'duration' is missing"},
        BadClipCase{R"({"layers": [{"kind": "tone", "freq": 440, "duration": 120}]})", "'duration' is 120"},
        BadClipCase{R"({"length": 600, "layers": [{"kind": "tone", "freq": 440, "duration": 1}]})",
                    "'length' is 600"},
        BadClipCase{R"({"layers": [{"kind": "tone", "freq": 440, "start": 50, "duration": 20}]})",
                    "past the 60 s"},
        BadClipCase{
            R"({"layers": [{"kind": "tone", "freq": 440, "duration": 0.1, "repeat": 900, "every": 1}]})",
            "past the 60 s"},
        BadClipCase{R"({"layers": [{"kind": "tone", "freq": 440, "duration": 0.1, "repeat": 3}]})",
                    "'every'"},
        BadClipCase{R"({"layers": [{"kind": "tone", "freq": "high", "duration": 1}]})",
                    "'freq' must be a number"},
        BadClipCase{R"({"layers": [{"kind": "tone", "freq": 30000, "duration": 1}]})", "'freq' is 30000"},
        BadClipCase{R"({"layers": [{"kind": "tone", "duration": 1}]})", "'freq' is missing"},
        BadClipCase{R"({"layers": [{"kind": "tone", "freq": 440, "wave": "pulse", "duration": 1}]})",
                    "unknown wave 'pulse'"},
        BadClipCase{
            R"({"layers": [{"kind": "tone", "freq": 440, "duration": 1, "envelope": {"sustain": 2}}]})",
            "'sustain' is 2"},
        BadClipCase{R"({"layers": [{"kind": "sweep", "from": 100, "duration": 1}]})", "'to' is missing"},
        BadClipCase{R"({"layers": [{"kind": "notes", "notes": "C4 H4"}]})", "'H4' is not a note"},
        BadClipCase{R"({"layers": [{"kind": "notes", "notes": "C4:x"}]})", "length in beats"},
        BadClipCase{R"({"layers": [{"kind": "notes", "notes": "| |"}]})", "holds no notes"},
        BadClipCase{R"({"layers": [{"kind": "notes", "notes": "C4", "duration": 1}]})", "remove 'duration'"},
        BadClipCase{R"({"layers": [{"kind": "notes", "tempo": 1, "notes": "C4:64 C4:64"}]})",
                    "past the 60 s"},
        BadClipCase{R"({"layers": [{"kind": "voice", "pitch": 120, "vowels": "uh q", "duration": 1}]})",
                    "unknown vowel 'q'"},
        BadClipCase{R"({"layers": [{"kind": "crackle", "density": 5000, "grain": 1, "duration": 1}]})",
                    "grains overlap"},
        BadClipCase{R"({"layers": [{"kind": "noise", "duration": 50, "repeat": 20, "every": 0.1}]})",
                    "add up to"},
        // 40 grains deep for 20 s is 1,120 s of rendering although the clip is short.
        BadClipCase{R"({"layers": [{"kind": "crackle", "density": 400, "grain": 0.1, "duration": 20}]})",
                    "add up to"},
        BadClipCase{R"({"loop": "yes", "layers": [{"kind": "noise", "duration": 1}]})",
                    "'loop' must be true or false"}));

TEST(ClipSynthTest, TextThatIsNotJsonIsABadDescription) {
  std::vector<std::string> errors;
  Log::SetEnabled(true);
  Log::SetSink([&](LogLevel level, std::string_view line) {
    if (level == LogLevel::Error) errors.emplace_back(line);
  });
  // BuildFromText takes the raw text and deals with the parse failure itself, so nothing is thrown
  // here. The silent clip it returns still has samples.
  const AudioClip clip = ClipSynth::BuildFromText(R"({"layers": [)", "AudioCut", "sounds/AudioCut.json");
  // Cleared before the checks, because a failing ASSERT returns at once and the sink refers to the
  // local errors list.
  Log::SetSink(nullptr);
  EXPECT_TRUE(clip.IsSilent());
  EXPECT_GT(clip.SampleCount(), 0);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("sounds/AudioCut.json"), std::string::npos);
  EXPECT_NE(errors[0].find("not valid JSON"), std::string::npos);
}

}  // namespace
