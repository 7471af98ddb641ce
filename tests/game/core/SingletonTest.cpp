#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "game/core/Singleton.h"
#include "tests/game/data/DataTestWorld.h"

// Named (not anonymous) so the type names written into objects are readable.
namespace SingletonProbe {
class PlainSingleton : public Tessel::Singleton<PlainSingleton> {
 public:
  int awakened = 0;

 protected:
  void OnAwake() override { ++awakened; }
};
class Templated : public Tessel::Singleton<Templated> {};
class TemplateMissing : public Tessel::Singleton<TemplateMissing> {};
}  // namespace SingletonProbe

template <>
inline const std::optional<Tessel::SingletonAttribute>
    Tessel::singletonAttributeOf<SingletonProbe::Templated>{{"Probe/Templated", true}};
template <>
inline const std::optional<Tessel::SingletonAttribute>
    Tessel::singletonAttributeOf<SingletonProbe::TemplateMissing>{
        Tessel::SingletonAttribute("Probe/NotRegistered")};

namespace Tessel::Testing {
namespace {

using SingletonProbe::PlainSingleton;
using SingletonProbe::Templated;
using SingletonProbe::TemplateMissing;

class SingletonTest : public ::testing::Test {
 protected:
  SingletonTest() {
    Engine::Log::SetEnabled(true);
    world.SetSceneTable({{"Main", {}}});
    world.LoadSceneAsync(0);
    world.Step(1 / 60.f);
    world.templates.Register("Probe/Templated", [this](Engine::GameObject* parent) -> Engine::GameObject& {
      ++templatesMade;
      Engine::GameObject& made = Engine::GameObject::Create("Probe", parent);
      made.AddComponent<Templated>();
      return made;
    });
  }
  template <class T>
  T& Make(const char* name) {
    return Engine::GameObject::Create(name).AddComponent<T>();
  }

  LogCapture logs;
  Engine::World world;
  int templatesMade = 0;
};

TEST_F(SingletonTest, TheFirstReadKeepsOneOfTwoObjectsAndDestroysTheOther) {
  Engine::Ref<PlainSingleton> first, second;
  {
    // Both exist before either has run its creation step.
    Engine::World::BuildScope scope(world);
    first = &Make<PlainSingleton>("first");
    second = &Make<PlainSingleton>("second");
    EXPECT_EQ(PlainSingleton::Instance(), first.Get());
    EXPECT_FALSE(second) << "destroyed at once";
  }
  EXPECT_TRUE(PlainSingleton::Instantiated());
  EXPECT_FALSE(first->IsDestroy());
  EXPECT_EQ(first->awakened, 1);
  EXPECT_EQ(world.FindObjectsOfType<PlainSingleton>().size(), 1u);
}

TEST_F(SingletonTest, AnObjectCreatedBesideAnotherDestroysItself) {
  PlainSingleton& first = Make<PlainSingleton>("first");
  PlainSingleton& second = Make<PlainSingleton>("second");
  Engine::Ref<PlainSingleton> secondRef(second);
  EXPECT_TRUE(second.IsDestroy());
  EXPECT_EQ(second.awakened, 1) << "the hook runs all the same";
  EXPECT_FALSE(first.IsDestroy());
  EXPECT_EQ(PlainSingleton::Instance(), &first);
  world.Step(1 / 60.f);
  EXPECT_FALSE(secondRef);
  EXPECT_EQ(PlainSingleton::Instance(), &first);
}

TEST_F(SingletonTest, AMissingInstanceIsMadeFromItsTemplateAndNamedAfterTheType) {
  Templated* made = Templated::Instance();
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(templatesMade, 1);
  EXPECT_EQ(made->gameObject().name, "SingletonProbe::Templated");
  EXPECT_EQ(made->gameObject().scene(), &world.PersistentScene()) << "it survives scene changes";
  EXPECT_EQ(Templated::Instance(), made);
  EXPECT_EQ(templatesMade, 1) << "later reads return the same instance";

  world.LoadSceneAsync(0);
  world.Step(1 / 60.f);
  EXPECT_EQ(Templated::Instance(), made);
}

TEST_F(SingletonTest, WithoutATemplateTheInstanceIsNoneUntilAnObjectExists) {
  EXPECT_EQ(PlainSingleton::Instance(), nullptr);
  EXPECT_EQ(TemplateMissing::Instance(), nullptr);
  EXPECT_FALSE(PlainSingleton::Instantiated());
  EXPECT_TRUE(logs.Lines().empty()) << "a missing template is not an error";

  PlainSingleton& later = Make<PlainSingleton>("later");
  EXPECT_EQ(PlainSingleton::Instance(), &later);
  EXPECT_TRUE(PlainSingleton::Instantiated());
}

TEST_F(SingletonTest, DestroyingTheInstanceMakesTheNextReadSearchAgain) {
  PlainSingleton& first = Make<PlainSingleton>("first");
  ASSERT_EQ(PlainSingleton::Instance(), &first);
  world.DestroyImmediate(&first.gameObject());
  EXPECT_FALSE(PlainSingleton::Instantiated());
  EXPECT_EQ(PlainSingleton::Instance(), nullptr);

  PlainSingleton& replacement = Make<PlainSingleton>("replacement");
  EXPECT_FALSE(replacement.IsDestroy());
  EXPECT_EQ(PlainSingleton::Instance(), &replacement);
}

TEST_F(SingletonTest, SettingTheInstanceSetsInstantiatedExactlyWhenNotNone) {
  PlainSingleton& object = Make<PlainSingleton>("object");
  PlainSingleton::SetInstance(nullptr);
  EXPECT_FALSE(PlainSingleton::Instantiated());
  PlainSingleton::SetInstance(&object);
  EXPECT_TRUE(PlainSingleton::Instantiated());
  EXPECT_EQ(PlainSingleton::Instance(), &object);
}

}  // namespace
}  // namespace Tessel::Testing
