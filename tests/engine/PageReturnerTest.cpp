/*
 * Tests the helper that counts freed bytes and, past a threshold, runs a give-back pass on another
 * thread. WaitIdle is what makes the checks dependable: it is called before reading anything a
 * pass may have changed.
 */
#include <gtest/gtest.h>

#include <future>
#include <thread>

#include "engine/platform/PageReturner.h"

namespace {

using Engine::PageReturner;

TEST(PageReturner, GivesPagesBackOffTheFreeingThreadOncePastItsThreshold) {
  // Declared before the returner, so it is destroyed after it and a pass never writes to a dead
  // variable.
  std::thread::id where;
  PageReturner returner([&] { where = std::this_thread::get_id(); }, 100);
  returner.Freed(60);
  returner.WaitIdle();
  EXPECT_EQ(returner.Passes(), 0u) << "60 of 100 bytes freed";
  // The counts add up: 60 + 60 = 120 passes the threshold of 100. The next 60 starts from zero
  // again and causes no pass.
  returner.Freed(60);
  returner.WaitIdle();
  EXPECT_EQ(returner.Passes(), 1u);
  EXPECT_NE(where, std::this_thread::get_id()) << "a frame that frees rasters would wait for the pass";
  returner.Freed(60);
  returner.WaitIdle();
  EXPECT_EQ(returner.Passes(), 1u) << "the count starts again after a pass";
}

TEST(PageReturner, RequestsDuringAPassFoldIntoOneMore) {
  std::promise<void> opened;
  std::shared_future<void> gate = opened.get_future().share();
  std::promise<void> started;
  int calls = 0;
  PageReturner returner(
      [&] {
        // Only the first pass blocks on the gate, so the follow-up pass can finish without help.
        if (++calls == 1) {
          started.set_value();
          gate.wait();
        }
      },
      10);
  returner.Freed(10);
  started.get_future().wait();  // the first pass is under way and held
  // Each of these reaches the threshold of 10 by itself, yet the three together must cause one
  // further pass, making two in all.
  for (int i = 0; i < 3; ++i) returner.Freed(10);
  opened.set_value();
  returner.WaitIdle();
  EXPECT_EQ(returner.Passes(), 2u);
}

}  // namespace
