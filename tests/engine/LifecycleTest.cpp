/*
 * Checks the order in which the engine calls a component's callbacks, and what happens when one of
 * them throws. Recorder components append "label.callback" to a shared journal, and each test
 * compares what the journal gained after creating, activating, stepping or destroying objects.
 * GameObject::Create takes no world, so objects land in the current one, which is the fixture's
 * unless a test builds another. The guarded tests also collect error lines through the log sink,
 * which they must give back when they end.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/tween/Tweens.h"

using namespace Engine;

namespace {

// Points at the running fixture's log and is null between tests, so a recorder that outlives the
// test body writes nothing.
std::vector<std::string>* journal = nullptr;

// Writes every callback it receives, tagged with its label.
class LifecycleRecorder : public Component {
 public:
  std::string label;
  explicit LifecycleRecorder(std::string l = "r") : label(std::move(l)) {}

 protected:
  // The null check matters during teardown, when the world may still run callbacks after the
  // journal has been unhooked.
  void Note(const char* what) {
    if (journal) journal->push_back(label + "." + what);
  }
  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  void Update() override { Note("Update"); }
  void LateUpdate() override { Note("LateUpdate"); }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }
};

// The world is declared before the log, so it is destroyed after it. Clearing the journal in
// TearDown keeps the OnDisable and OnDestroy of leftover objects from being written into a vector
// that is already gone.
class LifecycleTest : public ::testing::Test {
 protected:
  void SetUp() override { journal = &log; }
  void TearDown() override { journal = nullptr; }
  // Hands over the entries and leaves the log empty, so each expectation sees just the callbacks
  // since the previous call.
  std::vector<std::string> Take() { return std::exchange(log, {}); }
  World world;
  std::vector<std::string> log;
};

TEST_F(LifecycleTest, CallbacksRunInOrderOverALife) {
  GameObject& g = GameObject::Create("g");
  g.AddComponent<LifecycleRecorder>("a");
  EXPECT_EQ(Take(), (std::vector<std::string>{"a.Awake", "a.OnEnable"}));
  world.Step(1 / 60.f);
  EXPECT_EQ(Take(), (std::vector<std::string>{"a.Start", "a.Update", "a.LateUpdate"}));
  world.Destroy(&g);
  EXPECT_TRUE(Take().empty()) << "destruction waits for the end of the frame";
  // The object is still alive when this step begins, so it gets one more Update and LateUpdate
  // before it is disabled and destroyed.
  world.Step(1 / 60.f);
  EXPECT_EQ(Take(), (std::vector<std::string>{"a.Update", "a.LateUpdate", "a.OnDisable", "a.OnDestroy"}));
}

TEST_F(LifecycleTest, InactiveParentHoldsBackAwakeUntilActivated) {
  GameObject& parent = GameObject::Create("p");
  parent.SetActive(false);
  GameObject& child = GameObject::Create("c", &parent);
  child.AddComponent<LifecycleRecorder>("c");
  // The child was never switched off itself; it is inactive through its parent.
  EXPECT_FALSE(child.activeInHierarchy());
  world.Step(1 / 60.f);
  EXPECT_TRUE(Take().empty());
  parent.SetActive(true);
  EXPECT_EQ(Take(), (std::vector<std::string>{"c.Awake", "c.OnEnable"}));
  parent.SetActive(false);
  EXPECT_EQ(Take(), (std::vector<std::string>{"c.OnDisable"}));
  // Awake ran at the first activation and does not run again. Start is still owed, because no step
  // ran during the short time the child was active.
  parent.SetActive(true);
  world.Step(1 / 60.f);
  EXPECT_EQ(Take(), (std::vector<std::string>{"c.OnEnable", "c.Start", "c.Update", "c.LateUpdate"}));
}

TEST_F(LifecycleTest, BuildScopeDefersAwakeUntilTheObjectIsAssembled) {
  LifecycleRecorder* seen = nullptr;
  {
    // The inner braces matter: the scope's end is what releases the held Awake, so the journal
    // must be empty inside them and filled right after.
    World::BuildScope scope(world);
    GameObject& g = GameObject::Create("g");
    seen = &g.AddComponent<LifecycleRecorder>("b");
    seen->label = "wired";  // a builder sets fields before Awake
    EXPECT_TRUE(Take().empty());
  }
  EXPECT_EQ(Take(), (std::vector<std::string>{"wired.Awake", "wired.OnEnable"}));
}

TEST_F(LifecycleTest, RefReadsNullAfterDestructionAndChildrenGoToo) {
  GameObject& g = GameObject::Create("g");
  GameObject& child = GameObject::Create("child", &g);
  Ref<GameObject> ref(&g), childRef(&child);
  Ref<LifecycleRecorder> comp(&child.AddComponent<LifecycleRecorder>());
  world.Destroy(&g);
  // Destroy has only marked the object, so the reference still holds until the step below ends the
  // frame.
  EXPECT_TRUE(ref);
  world.Step(1 / 60.f);
  EXPECT_FALSE(ref);
  EXPECT_FALSE(childRef);
  EXPECT_FALSE(comp);
}

TEST_F(LifecycleTest, ComponentDisabledBeforeStartStartsWhenEnabledAgain) {
  GameObject& g = GameObject::Create("g");
  auto& r = g.AddComponent<LifecycleRecorder>("r");
  r.SetEnabled(false);
  world.Step(1 / 60.f);
  // Drops the entries from adding and disabling the component, so the check below starts at the
  // moment it is enabled again. Start appears there because the step above ran while the component
  // was disabled.
  Take();
  r.SetEnabled(true);
  world.Step(1 / 60.f);
  EXPECT_EQ(Take(), (std::vector<std::string>{"r.OnEnable", "r.Start", "r.Update", "r.LateUpdate"}));
}

TEST_F(LifecycleTest, WorldTeardownRunsOnDestroy) {
  {
    // A newly built world becomes the current one, so the object below is created in it. After it
    // is gone, the last check expects the fixture's world to be current again.
    World inner;
    GameObject::Create("g").AddComponent<LifecycleRecorder>("inner");
    Take();
  }
  EXPECT_EQ(Take(), (std::vector<std::string>{"inner.OnDisable", "inner.OnDestroy"}));
  EXPECT_EQ(&World::Current(), &world);
}

// Throws from the one callback it is told to; the others it records.
class Thrower : public LifecycleRecorder {
 public:
  // The parameter hides the member of the same name, so the move takes from the parameter.
  explicit Thrower(std::string callback) : LifecycleRecorder("bad"), callback(std::move(callback)) {}

 protected:
  void Start() override { Call("Start"); }
  void Update() override { Call("Update"); }
  void LateUpdate() override { Call("LateUpdate"); }
  void FixedUpdate() override { Call("FixedUpdate"); }
  void OnDisable() override { Call("OnDisable"); }
  void OnDestroy() override { Call("OnDestroy"); }

 private:
  // Throws before noting, so the chosen callback leaves no journal entry while the others do. The
  // comparison is by content, since one side is a std::string.
  void Call(const char* what) {
    if (what == callback) throw std::out_of_range("no entry 2");
    Note(what);
  }
  std::string callback;
};

// The sink captures this fixture, so the destructor removes it while the errors vector still
// exists. The world belongs to the base class and goes later, so errors raised by its teardown no
// longer reach the vector.
class GuardedLoopTest : public LifecycleTest {
 protected:
  GuardedLoopTest() {
    Log::SetSink([this](LogLevel level, std::string_view line) {
      if (level == LogLevel::Error) errors.emplace_back(line);
    });
  }
  ~GuardedLoopTest() override { Log::SetSink(nullptr); }
  std::vector<std::string> errors;
};

// Content can make game code throw (a lookup past a list the content left short): that costs the
// one callback, logged with its object and class, and the frame and the other objects go on.
TEST_F(GuardedLoopTest, ACallbackThatThrowsIsLoggedAndTheFrameGoesOn) {
  // All six rounds share one world, so each must destroy its two objects and clear the errors for
  // the next to start clean.
  for (const char* callback : {"Start", "Update", "LateUpdate", "FixedUpdate", "OnDisable", "OnDestroy"}) {
    SCOPED_TRACE(callback);
    errors.clear();
    GameObject& bad = GameObject::Create("bad");
    bad.AddComponent<Thrower>(callback);
    GameObject& good = GameObject::Create("good");
    good.AddComponent<LifecycleRecorder>("good");
    Take();
    world.Step(1 / 30.f);  // long enough for a fixed step
    world.Step(1 / 30.f);
    world.Destroy(&bad);
    world.Destroy(&good);
    world.Step(1 / 30.f);
    const std::vector<std::string> seen = Take();
    // Three steps give one Start, three pairs of Update and LateUpdate, then OnDisable and
    // OnDestroy: 1 + 6 + 2 = 9 entries. The third pair is there because destruction waits for the
    // end of that step. FixedUpdate is absent since the plain recorder does not override it.
    const std::vector<std::string> goodOnes{"good.Start",      "good.Update",     "good.LateUpdate",
                                            "good.Update",     "good.LateUpdate", "good.Update",
                                            "good.LateUpdate", "good.OnDisable",  "good.OnDestroy"};
    std::vector<std::string> ofGood;
    for (const std::string& line : seen)
      if (line.starts_with("good.")) ofGood.push_back(line);
    EXPECT_EQ(ofGood, goodOnes);
    // Stops the round before front() is called on an empty vector. Only the first error is
    // examined, as a callback that runs in each step may throw more than once.
    ASSERT_FALSE(errors.empty());
    EXPECT_NE(errors.front().find(std::string(callback) + " of 'bad' ("), std::string::npos)
        << errors.front();
    EXPECT_NE(errors.front().find("Thrower) threw: no entry 2"), std::string::npos) << errors.front();
  }
}

TEST_F(GuardedLoopTest, ATweenWhoseCallbackThrowsEndsAndTheOthersRunOn) {
  GameObject& a = GameObject::Create("panel");
  GameObject& b = GameObject::Create("other");
  int updates = 0, completions = 0;
  Tweens::LocalMove(a.transform(), {1, 0, 0}, 0.1f).OnUpdate([&] {
    ++updates;
    throw std::runtime_error("bad clip");
  });
  Tweens::LocalMove(b.transform(), {1, 0, 0}, 0.1f).OnComplete([&] { ++completions; });
  // Twelve steps of 1/60 s make 0.2 s, twice the length of the tweens, so the healthy one has time
  // to complete. Had the throwing tween stayed alive, its counter would go past 1.
  for (int i = 0; i < 12; ++i) world.Step(1 / 60.f);
  EXPECT_EQ(updates, 1) << "the throwing tween ends";
  EXPECT_EQ(completions, 1);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("a tween of 'panel' threw: bad clip"), std::string::npos) << errors[0];
}

TEST_F(GuardedLoopTest, ASceneThatFailsHalfBuiltStillLoads) {
  // The builder throws after it has created one object, so the checks can tell a scene kept half
  // built from one that was dropped.
  world.SetSceneTable({{"Broken", [](Scene&) {
                          GameObject::Create("half").AddComponent<LifecycleRecorder>("half");
                          throw std::runtime_error("missing prefab");
                        }}});
  auto op = world.LoadSceneAsync(0, LoadSceneMode::Additive);
  world.Step(1 / 60.f);
  EXPECT_TRUE(op->isDone) << "whoever waits for it goes on";
  ASSERT_EQ(world.LoadedScenes().size(), 1u);
  EXPECT_NE(world.FindObjectOfType<LifecycleRecorder>(), nullptr);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("building scene 'Broken' threw: missing prefab"), std::string::npos) << errors[0];
}

}  // namespace
