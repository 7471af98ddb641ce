#include <gtest/gtest.h>

#include <vector>

#include "engine/render/FrameHold.h"

namespace {

using Engine::FrameHold;

struct Frame {
  double at;  // seconds
  bool ready;
  bool held;
};

struct HoldCase {
  const char* name;
  std::vector<Frame> frames;
};

class FrameHoldCases : public testing::TestWithParam<HoldCase> {};

TEST_P(FrameHoldCases, HoldsWhileNotReadyAndAtMostItsTime) {
  double now = 0;
  FrameHold hold([&] { return now; });
  const auto& frames = GetParam().frames;
  for (size_t i = 0; i < frames.size(); ++i) {
    now = frames[i].at;
    EXPECT_EQ(hold.Hold(frames[i].ready), frames[i].held) << "frame " << i << " at " << now << " s";
  }
}

constexpr double kMax = FrameHold::maxSeconds;

INSTANTIATE_TEST_SUITE_P(
    Frames, FrameHoldCases,
    testing::Values(
        HoldCase{"ReadyFramesAreDrawn", {{0, true, false}, {10, true, false}}},
        HoldCase{
            "AHoldEndsWhenTheFrameIsReady",
            {{0, true, false}, {1, false, true}, {1.1, false, true}, {1.2, true, false}, {1.3, true, false}}},
        HoldCase{"AHoldEndsAfterItsTimeThoughNotReady",
                 {{5, false, true},
                  {5 + kMax * 0.99, false, true},
                  {5 + kMax, false, false},
                  {6 + kMax, false, false}}},
        HoldCase{"ANewHoldStartsOnlyAfterAReadyFrame",
                 {{0, false, true},
                  {kMax, false, false},
                  {kMax + 0.1, true, false},
                  {kMax + 0.2, false, true},
                  {2 * kMax + 0.1, false, true},
                  {2 * kMax + 0.2, false, false}}}),
    [](const auto& info) { return info.param.name; });

}  // namespace
