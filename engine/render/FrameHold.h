#pragma once

#include <functional>

namespace Engine {

// Whether the window shows its last frame again rather than draw one that is not ready (the
// pictures of a level shown for the first time, still being made on a helper): a hold lasts as
// long as the frames are not ready, at most maxSeconds, after which frames are drawn as they come
// until one is ready again. So a first sight of a level shows the screen before it a little
// longer, never a frame that stalls to make its pictures, and never a frozen window.
class FrameHold {
 public:
  // `seconds`: a monotonic clock (the process's steady clock unless a test gives its own).
  explicit FrameHold(std::function<double()> seconds = SteadySeconds);
  // Once a frame, told whether it is ready; true: show the last frame again instead.
  bool Hold(bool ready);
  static constexpr double maxSeconds = 1.0;

  static double SteadySeconds();

 private:
  std::function<double()> seconds;
  bool waiting = false;  // frames have not been ready since `since`
  double since = 0;
};

}  // namespace Engine
