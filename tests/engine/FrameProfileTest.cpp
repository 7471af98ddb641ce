#include <gtest/gtest.h>

#include <algorithm>
#include <thread>

#include "engine/core/FrameProfile.h"

namespace {

using Engine::FrameProfile;

std::vector<std::string> Labels(const std::vector<FrameProfile::Part>& parts) {
  std::vector<std::string> labels;
  for (const auto& part : parts) labels.push_back(part.label);
  std::sort(labels.begin(), labels.end());
  return labels;
}

struct FrameProfileTest : ::testing::Test {
  void TearDown() override { FrameProfile::SetEnabled(false); }
};

TEST_F(FrameProfileTest, RecordsNothingUntilSwitchedOn) {
  { FrameProfile::Scope scope("update"); }
  FrameProfile::SetEnabled(true);
  EXPECT_TRUE(FrameProfile::TakeParts().empty());
}

TEST_F(FrameProfileTest, AddsUpEachLabelAndEmptiesWhenTaken) {
  FrameProfile::SetEnabled(true);
  {
    FrameProfile::Scope draw("draw");
    for (int i = 0; i < 3; ++i) FrameProfile::Scope raster("raster", "hair");
    FrameProfile::Scope other("raster", "face");
  }
  { FrameProfile::Scope again("draw"); }
  const auto parts = FrameProfile::TakeParts();
  EXPECT_EQ(Labels(parts), (std::vector<std::string>{"draw", "raster face", "raster hair"}));
  for (size_t i = 1; i < parts.size(); ++i) EXPECT_GE(parts[i - 1].ms, parts[i].ms) << "largest first";
  for (const auto& part : parts) EXPECT_GE(part.ms, 0) << part.label;
  EXPECT_TRUE(FrameProfile::TakeParts().empty());
}

TEST_F(FrameProfileTest, OtherThreadsDoNotRecord) {
  FrameProfile::SetEnabled(true);
  std::thread([] { FrameProfile::Scope helper("raster", "made on a helper"); }).join();
  { FrameProfile::Scope mine("present"); }
  EXPECT_EQ(Labels(FrameProfile::TakeParts()), std::vector<std::string>{"present"});
}

TEST_F(FrameProfileTest, SwitchingOffDropsWhatWasRecorded) {
  FrameProfile::SetEnabled(true);
  { FrameProfile::Scope scope("save"); }
  FrameProfile::SetEnabled(false);
  EXPECT_TRUE(FrameProfile::TakeParts().empty());
}

}  // namespace
