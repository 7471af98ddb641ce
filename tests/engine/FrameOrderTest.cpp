// The frame loop's phases, seen from the outside: one frame in which every phase has something
// to do, and the order in which their effects land.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/tween/Tweens.h"

using namespace Engine;

namespace {

using Journal = std::vector<std::string>;

// Notes each phase it is called in; the first phase that sees this frame's press also notes
// "input", so a snapshot taken late shows up after the phases that missed it.
class Probe : public Component {
 public:
  explicit Probe(Journal& journal) : journal(journal) {}
  bool recording = false;
  float tweened = 0;

  void Note(const char* phase) {
    if (!recording) return;
    if (!sawPress && Input::GetMouseButtonDown(0)) {
      sawPress = true;
      journal.emplace_back("input");
    }
    journal.emplace_back(phase);
  }
  Routine NextFrameNote() {
    co_await NextFrame{};
    Note("routines");
  }
  bool Invoke(std::string_view op) override {
    if (op != "Mark") return false;
    Note("animators");
    return true;
  }

 protected:
  void FixedUpdate() override { Note("physics"); }
  void Update() override { Note("update"); }
  void LateUpdate() override { Note("late update"); }

 private:
  Journal& journal;
  bool sawPress = false;
};

class Doomed : public Component {
 public:
  std::function<void()> onDestroy;

 protected:
  void OnDestroy() override { onDestroy(); }
};

TEST(FrameOrderTest, EveryPhaseActsInTheWrittenOrder) {
  World world;
  world.time.fixedDeltaTime = 0.01f;  // exactly one fixed step in the frame below
  Journal journal;
  GameObject& object = GameObject::Create("probe");
  Probe& probe = object.AddComponent<Probe>(journal);
  auto clip = std::make_shared<AnimationClip>("mark", 1.0f, false);
  clip->AddEvent(0.005f, "Mark");
  auto controller = std::make_shared<AnimatorController>();
  controller->AddState("Main", clip);
  object.AddComponent<Animator>().SetController(controller);
  GameObject& doomed = GameObject::Create("doomed");
  doomed.AddComponent<Doomed>().onDestroy = [&] { probe.Note("deferred destruction"); };
  world.SetSceneTable({{"Probe", [&](Scene&) { probe.Note("scene load"); }}});
  world.renderPhase = [&] { probe.Note("render"); };
  world.Step(0);  // everything starts; no time passes, so no phase has work yet

  probe.recording = true;
  world.input.Queue(Input::PointerKind::Down, {540, 960});
  probe.StartRoutine(probe.NextFrameNote());
  Tweens::To<float>(
      probe, [&] { return probe.tweened; }, [&](float v) { probe.tweened = v; }, 1.0f, 0.001f)
      .OnComplete([&] { probe.Note("tweens"); });
  world.LoadSceneAsync(0, LoadSceneMode::Additive);
  world.Destroy(&doomed);
  world.Step(0.01f);

  EXPECT_EQ(journal, (Journal{"input", "physics", "update", "routines", "tweens", "animators", "late update",
                              "scene load", "deferred destruction", "render"}));
}

// A stall is not replayed as a burst of fixed steps: a frame runs at most a handful, and the
// backlog beyond them is dropped rather than carried into the next frames.
TEST(FrameOrderTest, FixedStepsPerFrameAreCapped) {
  class Counter : public Component {
   public:
    int steps = 0;

   protected:
    void FixedUpdate() override { ++steps; }
  };
  struct Case {
    float frame;
    float timeScale;
    int steps;
  } cases[] = {
      {0.02f, 1, 1},                                 // one step of the default 0.02 s
      {0.1f, 1, 5},                                  // a slow frame catches up in full
      {1.0f / 3, 1, World::kMaxFixedStepsPerFrame},  // a stall: 16 steps due, capped
      {0.1f, 4, World::kMaxFixedStepsPerFrame},      // fast motion: 20 due, capped
      {0.1f, 0, 0},                                  // paused: no physics
  };
  for (const Case& c : cases) {
    World world;
    world.time.timeScale = c.timeScale;
    Counter& counter = GameObject::Create("counter").AddComponent<Counter>();
    world.Step(0);
    world.Step(c.frame);
    EXPECT_EQ(counter.steps, c.steps) << "frame " << c.frame << " s at time scale " << c.timeScale;
    counter.steps = 0;
    world.time.timeScale = 1;
    world.Step(0.02f);
    EXPECT_EQ(counter.steps, 1) << "the next frame carries no backlog, frame " << c.frame;
  }
}

}  // namespace
