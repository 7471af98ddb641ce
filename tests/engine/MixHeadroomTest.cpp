/*
 * Checks how the mixer's overall gain follows the voices that are playing. Each voice counts with
 * its peak times its volume, and the gain drops below 1 only when the sum of these passes the
 * ceiling. The table covers sets of voices, and a separate test removes one again.
 */
#include <gtest/gtest.h>

#include "engine/audio/MixHeadroom.h"

namespace {

using Engine::MixHeadroom;

struct Voice {
  Engine::VoiceId id;
  float peak, volume;
};
struct HeadroomCase {
  const char* name;
  std::vector<Voice> voices;
  float gain;
};
// GoogleTest finds this by its name and prints the case name in place of raw bytes.
void PrintTo(const HeadroomCase& c, std::ostream* os) { *os << c.name; }

class MixHeadroomTest : public ::testing::TestWithParam<HeadroomCase> {};

TEST_P(MixHeadroomTest, TurnsEveryVoiceDownOnlyWhenTheirPeaksAddUpPastTheCeiling) {
  MixHeadroom headroom;
  // Voices are set in the order listed, which lets a case name the same id twice and show that the
  // later values replace the earlier ones.
  for (const Voice& v : GetParam().voices) headroom.Set(v.id, v.peak, v.volume);
  EXPECT_NEAR(headroom.Gain(), GetParam().gain, 1e-4);
  EXPECT_LE(headroom.Sum() * headroom.Gain(), MixHeadroom::ceiling + 1e-5);
}

// With peaks 0.55 + 0.6 + 0.6 = 1.75 the expected gain is 0.9 / 1.75, about 0.514. Three voices of
// 0.6 at half volume add up to 0.9 and still play at full gain. In the last case voice 1 falls
// from 0.9 to 0, leaving 0.9 from voice 2 alone.
INSTANTIATE_TEST_SUITE_P(
    Cases, MixHeadroomTest,
    ::testing::Values(
        HeadroomCase{"Silence", {}, 1}, HeadroomCase{"OneClip", {{1, 0.6f, 1}}, 1},
        HeadroomCase{"MusicAndClick", {{1, 0.35f, 1}, {2, 0.5f, 1}}, 1},
        HeadroomCase{"MusicEffectAndVoice", {{1, 0.55f, 1}, {2, 0.6f, 1}, {3, 0.6f, 1}}, 0.9f / 1.75f},
        HeadroomCase{"QuietVoicesCountLess", {{1, 0.6f, 0.5f}, {2, 0.6f, 0.5f}, {3, 0.6f, 0.5f}}, 1},
        HeadroomCase{"MutedCountsNothing", {{1, 0.6f, 0}, {2, 0.6f, 1}, {3, 0.6f, 0}}, 1},
        HeadroomCase{"SetAgainReplaces", {{1, 0.9f, 1}, {2, 0.9f, 1}, {1, 0.0f, 1}}, 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(MixHeadroom, AVoiceThatEndsGivesItsShareBack) {
  MixHeadroom headroom;
  headroom.Set(1, 0.6f, 1);
  headroom.Set(2, 0.6f, 1);
  // Two voices of 0.6 sum to 1.2, past the ceiling; removing one brings the sum back to 0.6 and
  // the gain to 1.
  EXPECT_LT(headroom.Gain(), 1);
  headroom.Remove(2);
  EXPECT_FLOAT_EQ(headroom.Gain(), 1);
  headroom.Remove(7);  // unknown: nothing
  EXPECT_FLOAT_EQ(headroom.Sum(), 0.6f);
}

}  // namespace
