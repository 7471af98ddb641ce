#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tweens.h"

using namespace Engine;

namespace {

class Gauge : public Component {
 public:
  float level = 0;
};

// The tween phase of one frame with N endless tweens running, of the kinds screens use most:
// local moves, scales, turns, sprite fades and value tweens through a getter and a setter.
void BM_TweenFrame(benchmark::State& state) {
  World world;
  const int count = static_cast<int>(state.range(0));
  world.tweens.SetCapacity(count);
  for (int i = 0; i < count; ++i) {
    GameObject& o = GameObject::Create("t" + std::to_string(i));
    Tween tween;
    switch (i % 5) {
      case 0:
        tween = Tweens::LocalMove(o.transform(), {3, 1, 0}, 1.5f);
        break;
      case 1:
        tween = Tweens::Scale(o.transform(), 1.2f, 0.8f);
        break;
      case 2:
        tween = Tweens::LocalRotate(o.transform(), 720, 2, RotateMode::FastBeyond360);
        break;
      case 3:
        tween = Tweens::Fade(o.AddComponent<SpriteRenderer>(), 0, 1);
        break;
      case 4: {
        Gauge& g = o.AddComponent<Gauge>();
        tween = Tweens::To(
            g, [&g] { return g.level; }, [&g](float v) { g.level = v; }, 1.0f, 1.2f);
        break;
      }
    }
    tween.SetLoops(-1, LoopType::Yoyo).SetEase(static_cast<Ease>(i % 31));
  }
  world.tweens.Update(1 / 60.f, 1 / 60.f);
  for (auto _ : state) world.tweens.Update(1 / 60.f, 1 / 60.f);
  state.counters["tweens"] = static_cast<double>(world.tweens.Count());
}
BENCHMARK(BM_TweenFrame)->Arg(200);

}  // namespace
