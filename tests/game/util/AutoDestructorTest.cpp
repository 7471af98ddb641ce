#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "engine/core/Ref.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/SimplePool.h"
#include "game/util/AutoDestructor.h"
#include "game/util/AutoDestructorFX.h"
#include "tests/game/util/UtilTestWorld.h"

namespace Tessel::Testing {
namespace {

using Engine::GameObject;
using Engine::Ref;
using Utilities::AutoDestructor;
using Utilities::AutoDestructorFX;
using Utilities::TypeDestroy;

// What became of the object once its time was up.
enum class Fate { Inactive, Pooled, Destroyed };

struct DestructorRemovalCase {
  const char* name;
  friend void PrintTo(const DestructorRemovalCase& c, std::ostream* out) { *out << c.name; }
  TypeDestroy type;
  bool fromPool;
  Fate fate;
};

class AutoDestructorTest : public UtilTestWorld, public ::testing::WithParamInterface<DestructorRemovalCase> {
 protected:
  void RegisterTemplate(TypeDestroy type) {
    world.templates.Register("Spark", [type](GameObject* parent) -> GameObject& {
      GameObject& g = GameObject::Create("Spark", parent);
      auto& d = g.AddComponent<AutoDestructor>();
      d.timeDestroy = 0.5f;
      d.typeDestroy = type;
      return g;
    });
  }
  GameObject& Spawn(bool fromPool) {
    return fromPool ? *Engine::SimplePool::Spawn("Spark", {}) : *world.Instantiate("Spark");
  }
};

TEST_P(AutoDestructorTest, RemovesTheObjectWhenItsTimeIsUp) {
  const DestructorRemovalCase& c = GetParam();
  RegisterTemplate(c.type);
  GameObject& spark = Spawn(c.fromPool);
  Ref<GameObject> handle(spark);

  StepFor(0.45f);
  ASSERT_TRUE(handle);
  EXPECT_TRUE(spark.activeSelf()) << "0.5 s have not passed yet";

  StepFor(0.1f);
  switch (c.fate) {
    case Fate::Inactive:
      ASSERT_TRUE(handle);
      EXPECT_FALSE(spark.activeSelf());
      EXPECT_EQ(world.Pool().InactiveCount("Spark"), 0);
      break;
    case Fate::Pooled:
      ASSERT_TRUE(handle);
      EXPECT_FALSE(spark.activeSelf());
      EXPECT_EQ(world.Pool().InactiveCount("Spark"), 1);
      EXPECT_EQ(Engine::SimplePool::Spawn("Spark", {}), &spark) << "the pool hands the same object out again";
      break;
    case Fate::Destroyed:
      EXPECT_FALSE(handle);
      break;
  }
}

INSTANTIATE_TEST_SUITE_P(
    EveryWay, AutoDestructorTest,
    ::testing::Values(DestructorRemovalCase{"Disable", TypeDestroy::Disable, true, Fate::Inactive},
                      DestructorRemovalCase{"PooledBack", TypeDestroy::PutToPool, true, Fate::Pooled},
                      DestructorRemovalCase{"UnpooledIsDestroyed", TypeDestroy::PutToPool, false,
                                            Fate::Destroyed},
                      DestructorRemovalCase{"Destroy", TypeDestroy::Destroy, false, Fate::Destroyed}),
    [](const auto& info) { return std::string(info.param.name); });

using AutoDestructorTimingTest = UtilTestWorld;

TEST_F(AutoDestructorTimingTest, DeactivationCallsItOffAndReactivationWaitsTheFullTimeAgain) {
  auto& d = Make<AutoDestructor>("Smoke", [](AutoDestructor& d) {
    d.timeDestroy = 0.5f;
    d.typeDestroy = TypeDestroy::Destroy;
  });
  Ref<GameObject> smoke(d.gameObject());
  StepFor(0.4f);
  smoke->SetActive(false);
  StepFor(1.0f);
  ASSERT_TRUE(smoke) << "an inactive object is left alone";

  smoke->SetActive(true);
  StepFor(0.4f);
  EXPECT_TRUE(smoke) << "the time counts from the new activation, not the first one";
  StepFor(0.15f);
  EXPECT_FALSE(smoke);
}

TEST_F(AutoDestructorTimingTest, CountsScaledGameTime) {
  auto& d = Make<AutoDestructor>("Smoke", [](AutoDestructor& d) { d.timeDestroy = 0.5f; });
  world.time.timeScale = 0;
  StepFor(2.0f);
  EXPECT_TRUE(d.gameObject().activeSelf()) << "a paused game removes nothing";
  world.time.timeScale = 0.5f;
  StepFor(0.9f);
  EXPECT_TRUE(d.gameObject().activeSelf()) << "at half speed 0.9 s are 0.45 s of game time";
  StepFor(0.2f);
  EXPECT_FALSE(d.gameObject().activeSelf());
}

TEST_F(AutoDestructorTimingTest, AutoDestroyIsANamedOperation) {
  auto& d = Make<AutoDestructor>("Smoke", [](AutoDestructor& d) { d.timeDestroy = 10; });
  EXPECT_TRUE(d.gameObject().SendMessage("AutoDestroy"));
  EXPECT_FALSE(d.gameObject().activeSelf());
}

// ----- effects that go back to the pool when their particles are done -----

class AutoDestructorFXTest : public UtilTestWorld {
 protected:
  AutoDestructorFXTest() {
    world.templates.Register("Puff", [](GameObject* parent) -> GameObject& {
      GameObject& g = GameObject::Create("Puff", parent);
      auto& particles = g.AddComponent<Engine::ParticleSystem>();
      particles.looping = false;
      particles.duration = 0.2f;
      particles.startLifetime = 0.3f;
      particles.bursts = {{0, 5}};
      g.AddComponent<AutoDestructorFX>();
      return g;
    });
  }
};

TEST_F(AutoDestructorFXTest, GoesBackToThePoolOnlyOnceItsParticlesAreGone) {
  GameObject* puff = Engine::SimplePool::Spawn("Puff", {});
  ASSERT_NE(puff, nullptr);
  StepFor(0.3f);
  EXPECT_TRUE(puff->activeSelf()) << "emission has ended but particles are still alive";
  EXPECT_GT(puff->GetComponent<Engine::ParticleSystem>()->particleCount(), 0);
  StepFor(0.3f);
  EXPECT_FALSE(puff->activeSelf());
  EXPECT_EQ(world.Pool().InactiveCount("Puff"), 1);

  // Reused, it plays again and comes back again, once.
  EXPECT_EQ(Engine::SimplePool::Spawn("Puff", {}), puff);
  StepFor(0.7f);
  EXPECT_FALSE(puff->activeSelf());
  EXPECT_EQ(world.Pool().InactiveCount("Puff"), 1);
}

TEST_F(AutoDestructorFXTest, AnEffectNotFromThePoolIsDestroyed) {
  Ref<GameObject> puff(world.Instantiate("Puff"));
  StepFor(0.7f);
  EXPECT_FALSE(puff);
}

TEST_F(AutoDestructorFXTest, WithoutAParticleSystemItWarnsAndLeavesTheObjectAlone) {
  Engine::Log::SetEnabled(true);
  auto& fx = Make<AutoDestructorFX>("Bare", [](AutoDestructorFX&) {});
  StepFor(1.0f);
  EXPECT_TRUE(fx.gameObject().activeSelf());
  EXPECT_TRUE(logs.Contains(Engine::LogLevel::Warning, "Bare"));
}

}  // namespace
}  // namespace Tessel::Testing
