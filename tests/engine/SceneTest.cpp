/*
 * Steps a small world frame by frame and checks what scene loads, unloads, object lookups,
 * templates and the pool leave behind. Requests are made between steps, or by a component during
 * its Update, and the next or current step carries them out. Probes append their callbacks to a
 * log that the fixture owns and they reach through a file-wide pointer, so the tests can compare
 * exact order as well as outcome.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/scene/SimplePool.h"

using namespace Engine;

namespace {

constexpr float kSceneFrame = 1 / 60.f;
// Valid only between SetUp and TearDown. The fixture's world is destroyed after TearDown has
// nulled this, so a probe must not log from a destruction callback.
std::vector<std::string>* events = nullptr;

class SceneProbe : public Component {
 public:
  std::string tagName;
  explicit SceneProbe(std::string t = "p") : tagName(std::move(t)) {}

 protected:
  void Awake() override { events->push_back(tagName + ".Awake"); }
  void Start() override { events->push_back(tagName + ".Start"); }
  void Update() override { events->push_back(tagName + ".Update"); }
};

// Loads its scene's object during an Update, as a level-loading button would.
class Loader : public Component {
 public:
  int index = 0;
  bool fire = false;
  std::shared_ptr<AsyncOperation> op;

 protected:
  void Update() override {
    if (!fire) return;
    // Cleared before the request so that one arming gives one load; otherwise the next frame would
    // log "requested" again.
    fire = false;
    op = World::Current().LoadSceneAsync(index, LoadSceneMode::Additive);
    events->push_back("requested");
  }
};

class SceneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    events = &log;
    // A scene's position here is its build index: Boot 0, Main 1, Level 2, which makes 3 the first
    // invalid one. Main carries no probe, so loading it adds nothing to the log.
    world.SetSceneTable({
        {"Boot", [](Scene&) { GameObject::Create("boot").AddComponent<SceneProbe>("boot"); }},
        {"Main",
         [](Scene&) {
           GameObject& g = GameObject::Create("main");
           g.AddComponent<Loader>().index = 2;
         }},
        {"Level", [](Scene&) { GameObject::Create("level").AddComponent<SceneProbe>("level"); }},
    });
  }
  void TearDown() override { events = nullptr; }
  std::vector<int> Loaded() {
    std::vector<int> out;
    for (Scene* s : world.LoadedScenes()) out.push_back(s->buildIndex);
    return out;
  }
  World world;
  std::vector<std::string> log;
};

TEST_F(SceneTest, AdditiveLoadCompletesAtEndOfFrameAndStartsBeforeFirstUpdate) {
  world.LoadSceneAsync(1, LoadSceneMode::Single);
  world.Step(kSceneFrame);
  Loader* loader = world.FindObjectOfType<Loader>();
  ASSERT_NE(loader, nullptr);
  loader->fire = true;
  // The loader asks during this step's Update and the load finishes in the same step, so the level
  // object gets its Awake now but its Start and first Update only in the next.
  world.Step(kSceneFrame);
  ASSERT_TRUE(loader->op);
  EXPECT_TRUE(loader->op->isDone) << "completes at the end of the frame it was asked in";
  EXPECT_EQ(log, (std::vector<std::string>{"requested", "level.Awake"}));
  log.clear();
  world.Step(kSceneFrame);
  EXPECT_EQ(log, (std::vector<std::string>{"level.Start", "level.Update"}));
  EXPECT_EQ(Loaded(), (std::vector<int>{1, 2}));
}

TEST_F(SceneTest, SingleLoadReplacesScenesButKeepsSurvivors) {
  world.LoadSceneAsync(0);
  world.Step(kSceneFrame);
  GameObject& keeper = GameObject::Create("keeper");
  world.DontDestroyOnLoad(&keeper);
  // A Ref turns false once its object is destroyed, so it can be tested after the step, when a raw
  // pointer might dangle.
  Ref<GameObject> keep(&keeper);
  Ref<GameObject> boot(world.Find("boot"));
  ASSERT_TRUE(boot);
  // With no mode given the load replaces what is loaded. Both requests finish in one step, in
  // order: scene 1 displaces scene 0, then scene 2 joins it.
  world.LoadSceneAsync(1);
  world.LoadSceneAsync(2, LoadSceneMode::Additive);
  world.Step(kSceneFrame);
  EXPECT_EQ(Loaded(), (std::vector<int>{1, 2}));
  EXPECT_FALSE(boot);
  EXPECT_TRUE(keep);
  // The survivor's scene is not among the loaded ones, which is why the list above is just 1 and
  // 2.
  EXPECT_EQ(keeper.scene(), &world.PersistentScene());
}

TEST_F(SceneTest, UnloadDestroysTheScenesObjects) {
  world.LoadSceneAsync(1);
  world.LoadSceneAsync(2, LoadSceneMode::Additive);
  world.Step(kSceneFrame);
  Ref<GameObject> level(world.Find("level"));
  auto op = world.UnloadSceneAsync(2);
  ASSERT_TRUE(op);
  world.Step(kSceneFrame);
  EXPECT_TRUE(op->isDone);
  EXPECT_FALSE(level);
  EXPECT_EQ(Loaded(), (std::vector<int>{1}));
  // Level held the only probe; Main, still loaded, has just a Loader.
  EXPECT_EQ(world.FindObjectOfType<SceneProbe>(), nullptr);
}

TEST_F(SceneTest, UnknownBuildIndexIsAnErrorThatLoadsNothing) {
  for (int bad : {-1, 3, 99}) {
    EXPECT_EQ(world.LoadSceneAsync(bad), nullptr);
    world.Step(kSceneFrame);
    EXPECT_TRUE(Loaded().empty());
  }
  // Index 1 is in the table but was never loaded, so there is nothing to unload.
  EXPECT_EQ(world.UnloadSceneAsync(1), nullptr);
}

TEST_F(SceneTest, HeldActivationWaitsAtNinetyPercent) {
  auto op = world.LoadSceneAsync(0);
  // Must be set before the first step, which would otherwise complete the load.
  op->allowSceneActivation = false;
  for (int i = 0; i < 3; ++i) world.Step(kSceneFrame);
  EXPECT_FALSE(op->isDone);
  EXPECT_FLOAT_EQ(op->progress, 0.9f);
  op->allowSceneActivation = true;
  world.Step(kSceneFrame);
  EXPECT_TRUE(op->isDone);
}

TEST_F(SceneTest, FindObjectsOfTypeSkipsInactiveUnlessAsked) {
  GameObject& a = GameObject::Create("a");
  a.AddComponent<SceneProbe>("a");
  GameObject& b = GameObject::Create("b");
  b.AddComponent<SceneProbe>("b");
  b.SetActive(false);
  EXPECT_EQ(world.FindObjectsOfType<SceneProbe>().size(), 1u);
  EXPECT_EQ(world.FindObjectsOfType<SceneProbe>(true).size(), 2u);
}

TEST_F(SceneTest, TemplatesAndPool) {
  world.templates.Register("Bubble", [](GameObject* parent) -> GameObject& {
    GameObject& g = GameObject::Create("Bubble", parent);
    g.AddComponent<SceneProbe>("bubble");
    return g;
  });
  EXPECT_EQ(world.Instantiate("Nope"), nullptr);
  GameObject* first = SimplePool::Spawn("Bubble", {1, 2, 0});
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->transform().position(), Vector3(1, 2, 0));
  SimplePool::Despawn(first);
  EXPECT_FALSE(first->activeSelf());
  // The pool counts waiting objects by template name, so the next spawn of that name takes this
  // one, reactivated.
  EXPECT_EQ(world.Pool().InactiveCount("Bubble"), 1);
  GameObject* again = SimplePool::Spawn("Bubble", {3, 4, 0});
  EXPECT_EQ(again, first) << "a despawned object is reused";
  EXPECT_TRUE(again->activeSelf());

  GameObject* plain = world.Instantiate("Bubble");
  Ref<GameObject> plainRef(plain);
  SimplePool::Despawn(plain);  // did not come from the pool: destroyed
  // Destruction takes effect during a step, so the Ref is checked only after it.
  world.Step(kSceneFrame);
  EXPECT_FALSE(plainRef);
}

}  // namespace
