#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/World.h"
#include "engine/tween/Tweens.h"

using namespace Engine;

namespace {

class Spinner : public Component {
 protected:
  void Update() override { transform().localEulerAngles.z += 90.0f * Time::deltaTime(); }
};

// Waits and ticks forever, like a step's timers.
class Ticker : public Component {
 public:
  int ticks = 0;
  Routine Loop() {
    for (;;) {
      co_await WaitSeconds{0.05f};
      ++ticks;
      co_await NextFrame{};
    }
  }

 protected:
  void Start() override { StartRoutine(Loop()); }
};

// The engine frame the game's levels produce at most: 1,000 active objects with one component
// each, 200 running tweens and 50 timed routines.
void BM_EngineFrame(benchmark::State& state) {
  World world;
  std::vector<GameObject*> objects;
  for (int i = 0; i < 1000; ++i) {
    GameObject& g = GameObject::Create("o" + std::to_string(i));
    if (i < 50)
      g.AddComponent<Ticker>();
    else
      g.AddComponent<Spinner>();
    objects.push_back(&g);
  }
  for (int i = 0; i < 200; ++i)
    Tweens::LocalMove(objects[i]->transform(), {5, 5, 0}, 1.0f).SetLoops(-1, LoopType::Yoyo);
  world.Step(1 / 60.f);
  for (auto _ : state) world.Step(1 / 60.f);
  state.counters["tweens"] = static_cast<double>(world.tweens.Count());
  state.counters["routines"] = static_cast<double>(world.routines.Count());
}
BENCHMARK(BM_EngineFrame);

}  // namespace
