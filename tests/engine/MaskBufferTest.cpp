/*
 * Tests the scratch mask, a grid of bytes that erasing dabs lower towards 0 and restoring dabs
 * raise back to 255. The first tests place single dabs and lines and read pixels around them to
 * check radius, soft edge, continuity, dirty rectangle and clipping. The last one applies random
 * changes and compares the share the buffer keeps up to date with a full recount after each.
 */
#include <gtest/gtest.h>

#include <random>

#include "engine/scratch/MaskBuffer.h"

using namespace Engine;

namespace {

// Adds each comparison as 0 or 1, so the result is the number of pixels strictly below the level.
int CountBelow(const MaskBuffer& m, uint8_t level) {
  int n = 0;
  for (int y = 0; y < m.height(); ++y)
    for (int x = 0; x < m.width(); ++x) n += m.At(x, y) < level;
  return n;
}

TEST(MaskBufferTest, EraseClearsTheBrushDiscAndRestoreBringsItBack) {
  MaskBuffer m;
  m.Resize(64, 64, 255);
  m.SetBrush(8, 1.0f);
  ASSERT_TRUE(m.Stamp(32, 32, true));
  EXPECT_EQ(m.At(32, 32), 0);
  EXPECT_EQ(m.At(32 + 7, 32), 0);
  EXPECT_EQ(m.At(32 + 10, 32), 255) << "outside the radius";
  const int gone = CountBelow(m, 128);
  // A disc of radius 8 covers about 201 pixels; the margin of 30 allows for how its rim falls on
  // the grid.
  EXPECT_NEAR(gone, 3.14159 * 64, 30);
  m.Stamp(32, 32, false);
  EXPECT_EQ(CountBelow(m, 255), 0);
}

TEST(MaskBufferTest, SoftEdgeFadesAndRepeatedDabsNeverOvershoot) {
  MaskBuffer m;
  m.Resize(64, 64, 255);
  m.SetBrush(10, 0.5f);
  m.Stamp(32, 32, true);
  // Eight pixels out lies in the fading part of a brush of radius 10 and hardness 0.5, so the
  // value must be strictly between erased and untouched.
  const uint8_t rim = m.At(32 + 8, 32);
  EXPECT_GT(rim, 0);
  EXPECT_LT(rim, 255);
  for (int i = 0; i < 5; ++i) m.Stamp(32, 32, true);
  EXPECT_EQ(m.At(32 + 8, 32), rim) << "erasing takes the minimum, it does not accumulate";
}

TEST(MaskBufferTest, LineIsContinuousAndDirtyCoversOnlyTheStroke) {
  MaskBuffer m;
  m.Resize(256, 64, 255);
  // Forgets what resizing may have marked, so the rectangle read later comes from the stroke
  // alone.
  m.ClearDirty();
  m.SetBrush(6, 1.0f);
  m.Stamp(10, 32, true);
  m.StampLine(10, 32, 240, 32, true);
  for (int x = 10; x <= 240; ++x) EXPECT_EQ(m.At(x, 32), 0) << "gap at x=" << x;
  const auto d = m.dirty();
  // With radius 6 the stroke spans x from 10 - 6 = 4 to 240 + 6 = 246. Its rows are 26 to 38, and
  // the bounds of 20 and 44 leave six rows to spare on either side.
  EXPECT_LE(d.x0, 4);
  EXPECT_GE(d.x1, 246);
  EXPECT_GE(d.y0, 20);
  EXPECT_LE(d.y1, 44);
}

TEST(MaskBufferTest, DabsOutsideOrAtTheEdgeAreClipped) {
  MaskBuffer m;
  m.Resize(32, 32, 255);
  m.SetBrush(8);
  // Stamp answers whether the dab touched the buffer. At x = -50 a radius of 8 reaches only to
  // -42, so nothing is hit.
  EXPECT_FALSE(m.Stamp(-50, 10, true));
  EXPECT_FALSE(m.Stamp(10, 99, true));
  EXPECT_TRUE(m.Stamp(0, 0, true));
  // The centre lies inside the last pixel, close to the corner, so most of this dab falls off the
  // buffer and must be cut.
  EXPECT_TRUE(m.Stamp(31.6f, 31.6f, true));
  EXPECT_EQ(m.At(0, 0), 0);
  EXPECT_EQ(m.At(31, 31), 0);
}

// The slow reference: the sum of all bytes over the largest possible sum, giving 1 for an
// untouched mask and 0 for a fully erased one.
double Recount(const MaskBuffer& m) {
  double sum = 0;
  for (int y = 0; y < m.height(); ++y)
    for (int x = 0; x < m.width(); ++x) sum += m.At(x, y);
  return sum / (255.0 * m.width() * m.height());
}

// The kept share must follow every way the buffer changes: dabs and lines of either kind,
// partly off the edge, with changing brushes, fills and resizes in between.
TEST(MaskBufferTest, KeptShownShareEqualsARecountAfterRandomStrokes) {
  // The fixed seed makes a run repeatable, so the change number in a failure message leads back to
  // the same step in the same build.
  std::mt19937 rng(1234);
  // Positions run from -20 to 120 while the buffer starts at 100 by 70, so strokes cross each edge
  // or miss altogether.
  std::uniform_real_distribution<float> pos(-20, 120), radius(0.5f, 30), hard(0, 1), unit(0, 1);
  MaskBuffer m;
  m.Resize(100, 70, 255);
  for (int i = 0; i < 2000; ++i) {
    // One roll picks the change: about 1% fills, 0.5% resizes, 8.5% new brushes, 40% dabs and 50%
    // lines.
    const float roll = unit(rng);
    const bool erase = unit(rng) < 0.6f;
    if (roll < 0.01f) {
      m.Fill(unit(rng) < 0.5f ? 0 : 255);
    } else if (roll < 0.015f) {
      // Also refills with an arbitrary level, so the share must cope with masks that start neither
      // full nor empty.
      m.Resize(40 + static_cast<int>(unit(rng) * 90), 30 + static_cast<int>(unit(rng) * 90),
               static_cast<uint8_t>(unit(rng) * 255));
    } else if (roll < 0.1f) {
      m.SetBrush(radius(rng), hard(rng));
    } else if (roll < 0.5f) {
      m.Stamp(pos(rng), pos(rng), erase);
    } else {
      m.StampLine(pos(rng), pos(rng), pos(rng), pos(rng), erase);
    }
    ASSERT_NEAR(m.ShownShare(), Recount(m), 1e-6) << "after change " << i;
  }
}

}  // namespace
