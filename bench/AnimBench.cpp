#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/World.h"
#include "engine/render/SpriteRenderer.h"

using namespace Engine;

namespace {

// Takes the tool clips' events, as the game's sound relays do.
class Relay : public Component {
 public:
  int hits = 0;
  void Hit() { ++hits; }
  bool Invoke(std::string_view op) override {
    static const OperationTable<Relay> ops{{"Hit", &Relay::Hit}};
    return ops.Call(*this, op);
  }
};

// A tool-like controller: an idle bob and a working loop switched by a bool, with a trigger.
AnimatorControllerPtr ToolController() {
  auto idle = std::make_shared<AnimationClip>("idle", 1.0f, true);
  idle->AddTrack("body", TrackProperty::PositionY,
                 {{0, 0, Interpolation::Smooth}, {0.5f, 0.2f, Interpolation::Smooth}, {1, 0}});
  idle->AddTrack("body", TrackProperty::RotationZ, {{0, -5}, {0.5f, 5}, {1, -5}});
  idle->AddTrack("", TrackProperty::Scale, {{0, 1}, {0.5f, 1.05f}, {1, 1}});
  idle->AddColorTracks("body",
                       {{0, Color::White()}, {0.5f, Color(1, 0.9f, 0.9f, 0.8f)}, {1, Color::White()}});
  idle->AddEvent(0.5f, "Hit");
  auto work = std::make_shared<AnimationClip>("work", 0.4f, true);
  work->AddTrack("body", TrackProperty::PositionX, {{0, 0}, {0.2f, 0.3f}, {0.4f, 0}});
  work->AddTrack("body/cap", TrackProperty::Active, {{0, 1}, {0.2f, 0}});
  work->AddEvent(0.1f, "Hit");
  auto c = std::make_shared<AnimatorController>();
  c->AddBool("isPlay").AddTrigger("Action");
  c->AddState("Idle", idle);
  c->AddState("Work", work);
  c->AddTransition("Idle", "Work").If("isPlay");
  c->AddTransition("Work", "Idle").IfNot("isPlay");
  c->AddTransition(std::string(AnimatorController::AnyState), "Idle").If("Action");
  return c;
}

struct AnimatedScene {
  explicit AnimatedScene(int count) {
    const AnimatorControllerPtr controller = ToolController();
    for (int i = 0; i < count; ++i) {
      GameObject& tool = GameObject::Create("tool" + std::to_string(i));
      GameObject& body = GameObject::Create("body", &tool);
      body.AddComponent<SpriteRenderer>();
      GameObject::Create("cap", &body);
      tool.AddComponent<Relay>();
      Animator& animator = tool.AddComponent<Animator>(controller);
      animator.SetBool("isPlay", i % 2 == 1);  // half of them in each state
    }
    world.Step(1 / 60.f);
  }
  World world;
};

// The whole frame with 50 animated tools (tracks, events, transitions checked every frame).
void BM_AnimatorFrame(benchmark::State& state) {
  AnimatedScene scene(static_cast<int>(state.range(0)));
  for (auto _ : state) scene.world.Step(1 / 60.f);
}
BENCHMARK(BM_AnimatorFrame)->Arg(50);

// The animation phase alone.
void BM_AnimatorPhase(benchmark::State& state) {
  AnimatedScene scene(static_cast<int>(state.range(0)));
  for (auto _ : state) scene.world.animators.Update(1 / 60.f, 1 / 60.f);
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_AnimatorPhase)->Arg(50);

}  // namespace
