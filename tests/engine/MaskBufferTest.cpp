#include <gtest/gtest.h>

#include "engine/scratch/MaskBuffer.h"

using namespace Engine;

namespace {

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
  EXPECT_NEAR(gone, 3.14159 * 64, 30);
  m.Stamp(32, 32, false);
  EXPECT_EQ(CountBelow(m, 255), 0);
}

TEST(MaskBufferTest, SoftEdgeFadesAndRepeatedDabsNeverOvershoot) {
  MaskBuffer m;
  m.Resize(64, 64, 255);
  m.SetBrush(10, 0.5f);
  m.Stamp(32, 32, true);
  const uint8_t rim = m.At(32 + 8, 32);
  EXPECT_GT(rim, 0);
  EXPECT_LT(rim, 255);
  for (int i = 0; i < 5; ++i) m.Stamp(32, 32, true);
  EXPECT_EQ(m.At(32 + 8, 32), rim) << "erasing takes the minimum, it does not accumulate";
}

TEST(MaskBufferTest, LineIsContinuousAndDirtyCoversOnlyTheStroke) {
  MaskBuffer m;
  m.Resize(256, 64, 255);
  m.ClearDirty();
  m.SetBrush(6, 1.0f);
  m.Stamp(10, 32, true);
  m.StampLine(10, 32, 240, 32, true);
  for (int x = 10; x <= 240; ++x) EXPECT_EQ(m.At(x, 32), 0) << "gap at x=" << x;
  const auto d = m.dirty();
  EXPECT_LE(d.x0, 4);
  EXPECT_GE(d.x1, 246);
  EXPECT_GE(d.y0, 20);
  EXPECT_LE(d.y1, 44);
}

TEST(MaskBufferTest, DabsOutsideOrAtTheEdgeAreClipped) {
  MaskBuffer m;
  m.Resize(32, 32, 255);
  m.SetBrush(8);
  EXPECT_FALSE(m.Stamp(-50, 10, true));
  EXPECT_FALSE(m.Stamp(10, 99, true));
  EXPECT_TRUE(m.Stamp(0, 0, true));
  EXPECT_TRUE(m.Stamp(31.6f, 31.6f, true));
  EXPECT_EQ(m.At(0, 0), 0);
  EXPECT_EQ(m.At(31, 31), 0);
}

}  // namespace
