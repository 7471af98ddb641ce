#include <benchmark/benchmark.h>

#include "engine/core/World.h"

using namespace Engine;

namespace {

class Spinner : public Component {
 protected:
  void Update() override { transform().localEulerAngles.z += 90.0f * Time::deltaTime(); }
};

// One frame with 1,000 active objects, each with one updating component.
void BM_EngineFrame(benchmark::State& state) {
  World world;
  for (int i = 0; i < 1000; ++i) GameObject::Create("o" + std::to_string(i)).AddComponent<Spinner>();
  world.Step(1 / 60.f);
  for (auto _ : state) world.Step(1 / 60.f);
}
BENCHMARK(BM_EngineFrame);

}  // namespace
