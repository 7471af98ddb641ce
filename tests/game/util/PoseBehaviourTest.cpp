#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "game/core/CameraController.h"
#include "game/core/GameManager.h"
#include "game/util/LookAtCamera.h"
#include "game/util/PresetPositioner.h"
#include "game/util/Spinner.h"
#include "game/util/TransformAngles.h"
#include "tests/game/util/UtilTestWorld.h"

namespace Tessel::Testing {
namespace {

using Engine::GameObject;
using Engine::Vector3;
using Utilities::LookAtCamera;
using Utilities::PresetPositioner;
using Utilities::Quaternion;
using Utilities::Spinner;
using Utilities::TransformAngles;

void ExpectNear(Vector3 expected, Vector3 actual, float tolerance = 1e-3f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// ----- Spinner -----

struct SpinCase {
  const char* name;
  friend void PrintTo(const SpinCase& c, std::ostream* out) { *out << c.name; }
  std::optional<Vector3> speed;  // none: the speed it starts with
  Vector3 startAngles;           // the object's own angles when activated
  float parentZ;                 // the parent's turn about z
  float seconds;
  Vector3 expectedWorld;
};

class SpinnerTest : public UtilTestWorld, public ::testing::WithParamInterface<SpinCase> {};

TEST_P(SpinnerTest, TurnsAtItsSpeedFromTheAngleItHadWhenActivated) {
  const SpinCase& c = GetParam();
  GameObject& parent = GameObject::Create("Parent");
  parent.transform().localEulerAngles.z = c.parentZ;
  auto& spinner = Make<Spinner>(
      "Wheel",
      [&](Spinner& s) {
        s.transform().localEulerAngles = c.startAngles;
        if (c.speed) s.rotationSpeed = *c.speed;
      },
      &parent);
  StepFor(c.seconds);
  EXPECT_TRUE(SameAngles(c.expectedWorld, TransformAngles::EulerAngles(spinner.transform())));
}

INSTANTIATE_TEST_SUITE_P(
    Speeds, SpinnerTest,
    ::testing::Values(
        SpinCase{"DefaultTurnsAboutY", std::nullopt, {0, 30, 0}, 0, 1, {0, 150, 0}},
        SpinCase{"DefaultPastAWholeTurn", std::nullopt, {0, 0, 0}, 0, 4, {0, 120, 0}},
        SpinCase{"AboutZUnderATurnedParent", Vector3{0, 0, 90}, {0, 0, 10}, 45, 0.5f, {0, 0, 100}},
        SpinCase{"BackwardsOnEveryAxis", Vector3{-10, -20, -30}, {5, 5, 5}, 0, 2, {-15, -35, -55}}),
    [](const auto& info) { return std::string(info.param.name); });

using SpinnerLifeTest = UtilTestWorld;

TEST_F(SpinnerLifeTest, ReactivatedItStartsFromTheAngleItHasThen) {
  auto& spinner = Make<Spinner>("Wheel", [](Spinner&) {});
  StepFor(0.5f);
  spinner.gameObject().SetActive(false);
  spinner.transform().localEulerAngles = {0, 10, 0};
  spinner.gameObject().SetActive(true);
  EXPECT_TRUE(SameAngles({0, 10, 0}, spinner.lastEulerAngles));
  StepFor(0.25f);
  EXPECT_TRUE(SameAngles({0, 40, 0}, spinner.transform().localEulerAngles));
}

TEST_F(SpinnerLifeTest, StandsStillWhileTheGameIsPaused) {
  auto& spinner = Make<Spinner>("Wheel", [](Spinner&) {});
  world.time.timeScale = 0;
  StepFor(1);
  EXPECT_TRUE(SameAngles({0, 0, 0}, spinner.transform().localEulerAngles));
}

// ----- PresetPositioner -----

struct PresetCase {
  const char* name;
  friend void PrintTo(const PresetCase& c, std::ostream* out) { *out << c.name; }
  bool isLocally;
};

class PresetPositionerTest : public UtilTestWorld, public ::testing::WithParamInterface<PresetCase> {
 protected:
  // A hat on a figure: recorded in one pose of the figure, restored after the figure has moved.
  PresetPositionerTest() {
    figure.transform().localPosition = {10, 0, 0};
    figure.transform().localEulerAngles.z = 30;
    preset = &Make<PresetPositioner>(
        "Hat",
        [](PresetPositioner& p) {
          p.transform().localPosition = {1, 2, 3};
          p.transform().localEulerAngles = {0, 0, 20};
          p.transform().localScale = {2, 2, 1};
        },
        &figure);
    hat = &preset->gameObject();
    preset->isLocally = GetParam().isLocally;
    worldAtRecord = hat->transform().position();
    preset->SetPosition();
  }
  void MoveEverything() {
    figure.transform().localPosition = {-4, 5, 0};
    figure.transform().localEulerAngles.z = 60;
    hat->transform().localPosition = {7, 7, 7};
    hat->transform().localEulerAngles = {0, 0, 90};
    hat->transform().localScale = {5, 5, 5};
  }
  void Reactivate() {
    hat->SetActive(false);
    hat->SetActive(true);
  }

  GameObject& figure = GameObject::Create("Figure");
  PresetPositioner* preset = nullptr;
  GameObject* hat = nullptr;
  Vector3 worldAtRecord;
};

TEST_P(PresetPositionerTest, ActivationPutsTheRecordedPoseBack) {
  preset->canSet = true;
  MoveEverything();
  Reactivate();
  const Engine::Transform& t = hat->transform();
  if (GetParam().isLocally) {
    ExpectNear({1, 2, 3}, t.localPosition);
    EXPECT_TRUE(SameAngle(20, t.localEulerAngles.z));
    EXPECT_TRUE(SameAngle(80, t.rotationZ())) << "a local pose moves with its parent";
  } else {
    ExpectNear(worldAtRecord, t.position());
    EXPECT_TRUE(SameAngle(50, t.rotationZ())) << "a world pose stays where it was, whatever the parent did";
  }
  ExpectNear({2, 2, 1}, t.localScale);
}

TEST_P(PresetPositionerTest, WithoutCanSetActivationLeavesThePoseAlone) {
  MoveEverything();
  Reactivate();
  ExpectNear({7, 7, 7}, hat->transform().localPosition);
  EXPECT_TRUE(SameAngle(90, hat->transform().localEulerAngles.z));
  ExpectNear({5, 5, 5}, hat->transform().localScale);
}

TEST_P(PresetPositionerTest, SetPositionRecordsTheCurrentPoseAndIsANamedOperation) {
  if (GetParam().isLocally) {
    ExpectNear({1, 2, 3}, preset->presetPosition);
    EXPECT_TRUE(SameAngles({0, 0, 20}, preset->presetRotation.eulerAngles()));
  } else {
    ExpectNear(worldAtRecord, preset->presetPosition);
    EXPECT_TRUE(SameAngles({0, 0, 50}, preset->presetRotation.eulerAngles()));
  }
  hat->transform().localScale = {3, 4, 5};
  EXPECT_TRUE(hat->SendMessage("SetPosition"));
  ExpectNear({3, 4, 5}, preset->presetScale);
}

INSTANTIATE_TEST_SUITE_P(Frames, PresetPositionerTest,
                         ::testing::Values(PresetCase{"Local", true}, PresetCase{"World", false}),
                         [](const auto& info) { return std::string(info.param.name); });

// ----- LookAtCamera -----

struct FacingCase {
  const char* name;
  friend void PrintTo(const FacingCase& c, std::ostream* out) { *out << c.name; }
  Vector3 cameraAngles;
  Vector3 expectedWorld;  // the billboard's angles: the camera's heading, never a roll
};

class LookAtCameraTest : public DataTestWorld, public ::testing::WithParamInterface<FacingCase> {
 protected:
  LookAtCameraTest() {
    Engine::World::BuildScope scope(world);
    GameObject& holder = GameObject::Create("CameraController");
    auto& controller = holder.AddComponent<CameraController>();
    cameraObject = &GameObject::Create("Main Camera", &holder);
    controller.camera = &cameraObject->AddComponent<Engine::Camera>();
    manager = &GameObject::Create("GameManager").AddComponent<GameManager>();
    manager->mainCamera = &controller;
  }
  LookAtCamera& MakeBillboard() {
    Engine::World::BuildScope scope(world);
    GameObject& parent = GameObject::Create("Tilted");
    parent.transform().localEulerAngles.z = 35;
    GameObject& sign = GameObject::Create("Sign", &parent);
    sign.transform().localEulerAngles = {10, 20, 15};
    return sign.AddComponent<LookAtCamera>();
  }
  void Step() { world.Step(1 / 60.f); }

  GameObject* cameraObject = nullptr;
  GameManager* manager = nullptr;
};

TEST_P(LookAtCameraTest, FacesTheWayTheMainCameraFaces) {
  const FacingCase& c = GetParam();
  cameraObject->transform().localEulerAngles = c.cameraAngles;
  LookAtCamera& billboard = MakeBillboard();
  Step();
  EXPECT_EQ(billboard.camera.Get(), &cameraObject->transform());
  EXPECT_TRUE(SameAngles(c.expectedWorld, TransformAngles::EulerAngles(billboard.transform())));
  const Vector3 forward = TransformAngles::Rotation(billboard.transform(), false) * Vector3{0, 0, 1};
  const Vector3 cameraForward =
      TransformAngles::Rotation(cameraObject->transform(), false) * Vector3{0, 0, 1};
  ExpectNear(cameraForward, forward);
}

INSTANTIATE_TEST_SUITE_P(Cameras, LookAtCameraTest,
                         ::testing::Values(FacingCase{"Straight", {0, 0, 0}, {0, 0, 0}},
                                           FacingCase{"RolledCameraKeepsItUpright", {0, 0, 40}, {0, 0, 0}},
                                           FacingCase{"Turned", {0, 90, 0}, {0, 90, 0}},
                                           FacingCase{"LookingDown", {30, 0, 0}, {30, 0, 0}},
                                           FacingCase{"DownAndAround", {20, 200, 0}, {20, 200, 0}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_P(LookAtCameraTest, FollowsTheCameraEveryFrame) {
  LookAtCamera& billboard = MakeBillboard();
  Step();
  cameraObject->transform().localEulerAngles = GetParam().cameraAngles;
  Step();
  EXPECT_TRUE(SameAngles(GetParam().expectedWorld, TransformAngles::EulerAngles(billboard.transform())));
}

using LookAtCameraAloneTest = UtilTestWorld;

TEST_F(LookAtCameraAloneTest, WithoutAMainCameraItWarnsAndKeepsItsPose) {
  Engine::Log::SetEnabled(true);
  auto& billboard =
      Make<LookAtCamera>("Sign", [](LookAtCamera& b) { b.transform().localEulerAngles.z = 15; });
  StepFor(0.1f);
  EXPECT_FALSE(billboard.camera);
  EXPECT_TRUE(SameAngle(15, billboard.transform().localEulerAngles.z));
  EXPECT_TRUE(logs.Contains(Engine::LogLevel::Warning, "no main camera"));
}

}  // namespace
}  // namespace Tessel::Testing
