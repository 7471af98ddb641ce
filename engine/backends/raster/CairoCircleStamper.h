#pragma once

#include <memory>

namespace Engine {

// The peer the scratch-mask benchmark measures against: cairo clearing filled circles on an
// A8 surface, the way a general 2D library would erase a mask.
class CairoCircleStamper {
 public:
  CairoCircleStamper(int width, int height);
  ~CairoCircleStamper();
  void Stamp(float x, float y, float radius);
  void Flush();

 private:
  struct State;
  std::unique_ptr<State> state;
};

}  // namespace Engine
