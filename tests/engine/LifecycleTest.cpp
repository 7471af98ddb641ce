#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/World.h"

using namespace Engine;

namespace {

std::vector<std::string>* journal = nullptr;

// Writes every callback it receives, tagged with its label.
class Recorder : public Component {
 public:
  std::string label;
  explicit Recorder(std::string l = "r") : label(std::move(l)) {}

 protected:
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

class LifecycleTest : public ::testing::Test {
 protected:
  void SetUp() override { journal = &log; }
  void TearDown() override { journal = nullptr; }
  std::vector<std::string> Take() { return std::exchange(log, {}); }
  World world;
  std::vector<std::string> log;
};

TEST_F(LifecycleTest, CallbacksRunInOrderOverALife) {
  GameObject& g = GameObject::Create("g");
  g.AddComponent<Recorder>("a");
  EXPECT_EQ(Take(), (std::vector<std::string>{"a.Awake", "a.OnEnable"}));
  world.Step(1 / 60.f);
  EXPECT_EQ(Take(), (std::vector<std::string>{"a.Start", "a.Update", "a.LateUpdate"}));
  world.Destroy(&g);
  EXPECT_TRUE(Take().empty()) << "destruction waits for the end of the frame";
  world.Step(1 / 60.f);
  EXPECT_EQ(Take(), (std::vector<std::string>{"a.Update", "a.LateUpdate", "a.OnDisable", "a.OnDestroy"}));
}

TEST_F(LifecycleTest, InactiveParentHoldsBackAwakeUntilActivated) {
  GameObject& parent = GameObject::Create("p");
  parent.SetActive(false);
  GameObject& child = GameObject::Create("c", &parent);
  child.AddComponent<Recorder>("c");
  EXPECT_FALSE(child.activeInHierarchy());
  world.Step(1 / 60.f);
  EXPECT_TRUE(Take().empty());
  parent.SetActive(true);
  EXPECT_EQ(Take(), (std::vector<std::string>{"c.Awake", "c.OnEnable"}));
  parent.SetActive(false);
  EXPECT_EQ(Take(), (std::vector<std::string>{"c.OnDisable"}));
  parent.SetActive(true);
  world.Step(1 / 60.f);
  EXPECT_EQ(Take(), (std::vector<std::string>{"c.OnEnable", "c.Start", "c.Update", "c.LateUpdate"}));
}

TEST_F(LifecycleTest, BuildScopeDefersAwakeUntilTheObjectIsAssembled) {
  Recorder* seen = nullptr;
  {
    World::BuildScope scope(world);
    GameObject& g = GameObject::Create("g");
    seen = &g.AddComponent<Recorder>("b");
    seen->label = "wired";  // a builder sets fields before Awake
    EXPECT_TRUE(Take().empty());
  }
  EXPECT_EQ(Take(), (std::vector<std::string>{"wired.Awake", "wired.OnEnable"}));
}

TEST_F(LifecycleTest, RefReadsNullAfterDestructionAndChildrenGoToo) {
  GameObject& g = GameObject::Create("g");
  GameObject& child = GameObject::Create("child", &g);
  Ref<GameObject> ref(&g), childRef(&child);
  Ref<Recorder> comp(&child.AddComponent<Recorder>());
  world.Destroy(&g);
  EXPECT_TRUE(ref);
  world.Step(1 / 60.f);
  EXPECT_FALSE(ref);
  EXPECT_FALSE(childRef);
  EXPECT_FALSE(comp);
}

TEST_F(LifecycleTest, ComponentDisabledBeforeStartStartsWhenEnabledAgain) {
  GameObject& g = GameObject::Create("g");
  auto& r = g.AddComponent<Recorder>("r");
  r.SetEnabled(false);
  world.Step(1 / 60.f);
  Take();
  r.SetEnabled(true);
  world.Step(1 / 60.f);
  EXPECT_EQ(Take(), (std::vector<std::string>{"r.OnEnable", "r.Start", "r.Update", "r.LateUpdate"}));
}

TEST_F(LifecycleTest, WorldTeardownRunsOnDestroy) {
  {
    World inner;
    GameObject::Create("g").AddComponent<Recorder>("inner");
    Take();
  }
  EXPECT_EQ(Take(), (std::vector<std::string>{"inner.OnDisable", "inner.OnDestroy"}));
  EXPECT_EQ(&World::Current(), &world);
}

}  // namespace
