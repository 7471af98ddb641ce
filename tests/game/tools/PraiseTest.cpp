/*
 * Ends four kinds of tool step hundreds of times and compares the share of endings that started
 * the confetti with a range for each kind. The tools are built in the shared test world, and End()
 * is called on them directly, with no dragging. The confetti emitter serves as the sign that
 * praise was shown.
 */
#include <gtest/gtest.h>

#include <functional>

#include "game/tools/cleaning/ActionClean.h"
#include "game/tools/cleaning/ActionMakeUp.h"
#include "game/tools/cleaning/ActionRestore.h"
#include "tests/game/tools/ToolTestWorld.h"

namespace Tessel::Testing {
namespace {

using PraiseTest = ToolTestWorld;

// How often a step's end shows the praise pop-up, over many seeded endings.
TEST_F(PraiseTest, EndingsArePraisedAsOftenAsTheirKindEarns) {
  auto& cover = Tool<ActionClean>("Cover");
  cover.typeActionClean = TypeActionClean::CHE_KHUYET_DIEM;
  auto& shave = Tool<ActionClean>("Shave");
  shave.typeActionClean = TypeActionClean::SHAVE;
  auto& restore = Tool<ActionRestore>("Restore");
  auto& makeUp = Tool<ActionMakeUp>("MakeUp");
  makeUp.scratchMasks = {&Mask("Red", {0, 0, 0}, Engine::ScratchMask::Mode::Restore),
                         &Mask("Pink", {0, 0, 0}, Engine::ScratchMask::Mode::Restore)};
  auto colour = [&](int k) {
    // k is captured by value because the parameter is gone once colour returns, while the
    // controller and makeUp outlive the calls.
    return [&, k] {
      controller->numChoose = k;
      makeUp.End();
    };
  };

  struct Case {
    const char* name;
    std::function<void()> end;
    float least, most;
  };
  const Case cases[] = {
      {"covering blemishes", [&] { cover.End(); }, 1, 1}, {"other cleaning", [&] { shave.End(); }, 0, 0},
      {"restore", [&] { restore.End(); }, 0.5f, 0.7f},    {"make-up, first colour", colour(0), 0.6f, 0.8f},
      {"make-up, second colour", colour(1), 1, 1},
  };
  // With 300 endings, the restore range of 0.5 to 0.7 accepts 150 to 210 praised ones; a range of
  // 1 to 1 allows no miss.
  constexpr int kEndings = 300;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    int praised = 0;
    for (int i = 0; i < kEndings; ++i) {
      // Without this stop, confetti from an earlier ending would still be emitting and be counted
      // again.
      confetti->Stop(true);
      c.end();
      praised += confetti->isEmitting();
    }
    const float share = static_cast<float>(praised) / kEndings;
    EXPECT_GE(share, c.least);
    EXPECT_LE(share, c.most);
  }
}

}  // namespace
}  // namespace Tessel::Testing
