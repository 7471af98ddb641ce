#include "engine/render/FrameHold.h"

#include <chrono>
#include <utility>

namespace Engine {

FrameHold::FrameHold(std::function<double()> seconds_) : seconds(std::move(seconds_)) {}

double FrameHold::SteadySeconds() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

bool FrameHold::Hold(bool ready) {
  if (ready) {
    waiting = false;
    return false;
  }
  const double now = seconds();
  if (!waiting) {
    waiting = true;
    since = now;
  }
  return now - since < maxSeconds;
}

}  // namespace Engine
