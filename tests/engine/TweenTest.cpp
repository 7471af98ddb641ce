/*
 * Checks easing curves, code-driven tweens and component-driven designer tweens by running a real
 * world in fixed quarter-second frames and comparing what lands in the targets. A test builds a
 * scene, starts tweens, advances time through the fixture's Run, then reads the animated fields,
 * the callback counters, the live tween count or the captured log lines. Nothing moves between
 * steps except through calls that act at once, such as Complete, Restart or From. The fixture's
 * counters are shared by its helper tweens, so tests with several phases reset them or expect
 * running totals. The designer tests reuse the same fixture and add a helper that configures a
 * component before it wakes.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/DesignerTween.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiImage.h"

using namespace Engine;

namespace {

constexpr float kTweenStep = 0.25f;  // exact in binary, so positions land on round values
constexpr float kTweenTol = 1e-4f;

// ----- eases -----

TEST(EaseTest, EveryEaseStartsAtZeroEndsAtOneAndClampsItsInput) {
  // The range relies on the enumerators being contiguous from zero with InOutBounce last; an ease
  // added after it would not be visited.
  for (int i = 0; i <= static_cast<int>(Ease::InOutBounce); ++i) {
    const Ease e = static_cast<Ease>(i);
    EXPECT_NEAR(Evaluate(e, 0), 0, kTweenTol) << "ease " << i;
    EXPECT_NEAR(Evaluate(e, 1), 1, kTweenTol) << "ease " << i;
    // Out-of-range input is compared exactly, not within the tolerance: clamping the input first
    // gives the very same result as evaluating the end point.
    EXPECT_EQ(Evaluate(e, -0.5f), Evaluate(e, 0)) << "ease " << i;
    EXPECT_EQ(Evaluate(e, 1.5f), Evaluate(e, 1)) << "ease " << i;
  }
}

TEST(EaseTest, CurvesMatchTheirClosedForms) {
  struct Case {
    Ease ease;
    float t;
    float expected;
  };
  // Each expected value is worked out by hand from the formula. InOutQuad at 0.25 is 2 * 0.25 *
  // 0.25 = 0.125, and OutBounce at 0.2 is still on its first parabola, 7.5625 * 0.04 = 0.3025. The
  // Out curves mirror the In curves, so at 0.5 each such pair adds up to 1, as in InBounce
  // 0.234375 and OutBounce 0.765625. The Back and Elastic rows pin the overshoot below 0 and above
  // 1, which a clamp on the output would destroy.
  const Case cases[] = {
      {Ease::Linear, 0.3f, 0.3f},           {Ease::InQuad, 0.5f, 0.25f},
      {Ease::OutQuad, 0.5f, 0.75f},         {Ease::InOutQuad, 0.25f, 0.125f},
      {Ease::InOutQuad, 0.75f, 0.875f},     {Ease::InCubic, 0.5f, 0.125f},
      {Ease::OutCubic, 0.5f, 0.875f},       {Ease::InOutCubic, 0.25f, 0.0625f},
      {Ease::InQuart, 0.5f, 0.0625f},       {Ease::OutQuart, 0.5f, 0.9375f},
      {Ease::InQuint, 0.5f, 0.03125f},      {Ease::OutQuint, 0.5f, 0.96875f},
      {Ease::InSine, 0.5f, 0.2928932f},     {Ease::OutSine, 0.5f, 0.7071068f},
      {Ease::InOutSine, 0.25f, 0.1464466f}, {Ease::InExpo, 0.5f, 0.03125f},
      {Ease::OutExpo, 0.5f, 0.96875f},      {Ease::InCirc, 0.5f, 0.1339746f},
      {Ease::OutCirc, 0.5f, 0.8660254f},    {Ease::InBack, 0.5f, -0.0876975f},
      {Ease::OutBack, 0.5f, 1.0876975f},    {Ease::InOutBack, 0.25f, -0.0996818f},
      {Ease::InOutBack, 0.5f, 0.5f},        {Ease::InElastic, 0.5f, -0.015625f},
      {Ease::OutElastic, 0.5f, 1.015625f},  {Ease::OutBounce, 0.2f, 0.3025f},
      {Ease::OutBounce, 0.5f, 0.765625f},   {Ease::InBounce, 0.5f, 0.234375f},
      {Ease::InOutBounce, 0.5f, 0.5f},
  };
  for (const Case& c : cases)
    EXPECT_NEAR(Evaluate(c.ease, c.t), c.expected, kTweenTol)
        << "ease " << static_cast<int>(c.ease) << " at " << c.t;
}

// ----- tweens -----

class TweenHost : public Component {
 public:
  // The fields have different types so that typed tweens can be aimed at a plain component, with
  // no engine property involved.
  float value = 0;
  int count = 0;
  Vector2 pair;
  Color tint = Color::White();
};

// Shared scene and bookkeeping for the tween tests. Googletest builds a fresh instance for each
// test, so world, counters and captured lines start clean.
class TweenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Log::SetEnabled(true);
    // Everything above or below Info is kept, so tests can assert both that a warning came and
    // that none did. The sink holds a pointer to this fixture and must not outlive it.
    Log::SetSink([this](LogLevel level, std::string_view line) {
      if (level != LogLevel::Info) warnings.emplace_back(line);
    });
  }
  // Members are destroyed in reverse order, so warnings goes before world. Dropping the sink here,
  // ahead of both, keeps anything logged during the world's teardown from reaching a dead vector.
  void TearDown() override { Log::SetSink(nullptr); }

  void Run(float seconds) {
    // Time is turned into whole frames by rounding, so Run(1) is 4 steps and Run(0) is none. A
    // duration that is not a multiple of the step is rounded to the nearest frame.
    for (int i = 0, n = static_cast<int>(std::lround(seconds / kTweenStep)); i < n; ++i)
      world.Step(kTweenStep);
  }
  // A linear 0 -> 10 move along x over one second, counting its callbacks.
  Tween MoveX(Transform& t, float duration = 1) {
    // The callbacks count into the fixture, whichever transform is moved. A test that sets
    // OnUpdate or OnComplete again on the result replaces the counting callback, so it has to
    // count for itself if it needs to.
    return Tweens::LocalMove(t, {10, 0, 0}, duration)
        .SetEase(Ease::Linear)
        .OnUpdate([this] { ++updates; })
        .OnComplete([this] { ++completions; });
  }

  // Declaration order matters here: world has to exist before object is created, and object before
  // t is bound to its transform.
  World world;
  std::vector<std::string> warnings;
  int updates = 0;
  int completions = 0;
  GameObject& object = GameObject::Create("object");
  Transform& t = object.transform();
};

// Runs one table over the tween factories. The halfway value proves interpolation from the right
// start, the end value proves that the tween lands exactly on its goal.
TEST_F(TweenTest, EveryKindReachesHalfwayThenItsEndValue) {
  GameObject& parent = GameObject::Create("parent");
  // The parent is moved, scaled and turned so that world and local values differ. A world tween
  // that wrote its value straight into the local field would miss the expected numbers.
  parent.transform().localPosition = {100, 0, 0};
  parent.transform().localScale = {2, 2, 2};
  parent.transform().localEulerAngles.z = 30;
  Transform& child = GameObject::Create("child", &parent).transform();
  RectTransform& rect = *GameObject::Create("panel", nullptr, true).rectTransform();
  SpriteRenderer& sprite = GameObject::Create("sprite").AddComponent<SpriteRenderer>();
  sprite.color = {0.2f, 0.2f, 0.2f, 1};
  UiImage& image = rect.gameObject().AddComponent<UiImage>();
  CanvasGroup& group = GameObject::Create("group").AddComponent<CanvasGroup>();
  Camera& camera = GameObject::Create("camera").AddComponent<Camera>();
  AudioSource& audio = GameObject::Create("audio").AddComponent<AudioSource>();
  TweenHost& host = object.AddComponent<TweenHost>();

  struct Case {
    const char* name;
    // Tweens are made through a function so that each one is created inside the loop, after the
    // scene has been reset, and not while the table is being built.
    std::function<Tween()> start;
    std::function<Vector3()> read;
    Vector3 half, end;
  };
  // Results narrower than a vector are padded with zeros, and spare components hold values that
  // must not change, such as the red channel during a fade. The child starts at the parent's (100,
  // 0, 0), so its world move to (0, 10, 0) is at (50, 5, 0) halfway. Its world angle starts at the
  // parent's 30, so turning to 120 passes 75, which is 45 locally. The int case is at 1.5 halfway
  // and must read 2.
  const Case cases[] = {
      {"world move under a moved, scaled parent",
       [&] {
         return Tweens::Move(child, {0, 10, 0}, 1);
       },
       [&] { return child.position(); },
       {50, 5, 0},
       {0, 10, 0}},
      {"local move",
       [&] {
         return Tweens::LocalMove(t, {4, -2, 1}, 1);
       },
       [&] { return t.localPosition; },
       {2, -1, 0.5f},
       {4, -2, 1}},
      {"anchored position",
       [&] {
         return Tweens::AnchorPos(rect, {100, 50}, 1);
       },
       [&] { return Vector3(rect.anchoredPosition); },
       {50, 25, 0},
       {100, 50, 0}},
      {"scale",
       [&] {
         return Tweens::Scale(t, Vector3{3, 2, 1}, 1);
       },
       [&] { return t.localScale; },
       {2, 1.5f, 1},
       {3, 2, 1}},
      {"uniform scale",
       [&] { return Tweens::Scale(t, 0.0f, 1); },
       [&] { return t.localScale; },
       {0.5f, 0.5f, 0.5f},
       {0, 0, 0}},
      {"local rotation",
       [&] { return Tweens::LocalRotate(t, 90, 1); },
       [&] { return Vector3(t.localEulerAngles.z, 0, 0); },
       {45, 0, 0},
       {90, 0, 0}},
      {"world rotation under a turned parent",
       [&] { return Tweens::Rotate(child, 120, 1); },
       [&] { return Vector3(child.rotationZ(), child.localEulerAngles.z, 0); },
       {75, 45, 0},
       {120, 90, 0}},
      {"sprite fade keeps the colour",
       [&] { return Tweens::Fade(sprite, 0, 1); },
       [&] { return Vector3(sprite.color.a, sprite.color.r, 0); },
       {0.5f, 0.2f, 0},
       {0, 0.2f, 0}},
      {"graphic fade",
       [&] { return Tweens::Fade(image, 0, 1); },
       [&] { return Vector3(image.color.a, 0, 0); },
       {0.5f, 0, 0},
       {0, 0, 0}},
      {"canvas group fade",
       [&] { return Tweens::Fade(group, 0, 1); },
       [&] { return Vector3(group.alpha, 0, 0); },
       {0.5f, 0, 0},
       {0, 0, 0}},
      {"fade of whatever draws an object",
       [&] { return Tweens::Fade(sprite.gameObject(), 0, 1); },
       [&] { return Vector3(sprite.color.a, 0, 0); },
       {0.5f, 0, 0},
       {0, 0, 0}},
      {"fade through a colour getter and setter",
       [&] {
         // The first argument is the object the tween belongs to; the value itself is reached only
         // through the two functions, which is why alpha changes while green stays at 1.
         return Tweens::Fade(
             host, [&] { return host.tint; }, [&](Color c) { host.tint = c; }, 0, 1);
       },
       [&] { return Vector3(host.tint.a, host.tint.g, 0); },
       {0.5f, 1, 0},
       {0, 1, 0}},
      {"sprite colour",
       [&] {
         return Tweens::ColorTo(sprite, {1, 0.2f, 0.6f, 1}, 1);
       },
       [&] { return Vector3(sprite.color.r, sprite.color.g, sprite.color.b); },
       {0.6f, 0.2f, 0.4f},
       {1, 0.2f, 0.6f}},
      {"fill amount",
       [&] { return Tweens::FillAmount(image, 0, 1); },
       [&] { return Vector3(image.fillAmount, 0, 0); },
       {0.5f, 0, 0},
       {0, 0, 0}},
      {"orthographic size",
       [&] { return Tweens::OrthoSize(camera, 10, 1); },
       [&] { return Vector3(camera.orthographicSize, 0, 0); },
       {7.5f, 0, 0},
       {10, 0, 0}},
      {"volume",
       [&] { return Tweens::Volume(audio, 0, 1); },
       [&] { return Vector3(audio.volume, 0, 0); },
       {0.5f, 0, 0},
       {0, 0, 0}},
      {"float through a getter and setter",
       [&] {
         return Tweens::To(
             host, [&] { return host.value; }, [&](float v) { host.value = v; }, 8.0f, 1);
       },
       [&] { return Vector3(host.value, 0, 0); },
       {4, 0, 0},
       {8, 0, 0}},
      {"int rounds to the nearest",
       [&] { return Tweens::To(host, host.count, 3, 1); },
       [&] { return Vector3(static_cast<float>(host.count), 0, 0); },
       {2, 0, 0},
       {3, 0, 0}},
      {"Vector2 field",
       [&] {
         return Tweens::To(host, host.pair, Vector2{-4, 6}, 1);
       },
       [&] { return Vector3(host.pair); },
       {-2, 3, 0},
       {-4, 6, 0}},
      {"Color field",
       [&] {
         return Tweens::To(host, host.tint, Color{0, 0.5f, 1, 1}, 1);
       },
       [&] { return Vector3(host.tint.r, host.tint.g, host.tint.b); },
       {0.5f, 0.75f, 1},
       {0, 0.5f, 1}},
  };
  auto expectNear = [](Vector3 got, Vector3 want, const std::string& what) {
    EXPECT_NEAR(got.x, want.x, kTweenTol) << what;
    EXPECT_NEAR(got.y, want.y, kTweenTol) << what;
    EXPECT_NEAR(got.z, want.z, kTweenTol) << what;
  };
  for (const Case& c : cases) {
    // Every case starts from the same scene.
    child.localPosition = child.localEulerAngles = t.localPosition = t.localEulerAngles = {};
    // Several cases drive the same field, so without this reset a case would start from the end
    // value of an earlier one and its halfway figure would be wrong.
    t.localScale = {1, 1, 1};
    rect.anchoredPosition = host.pair = {};
    sprite.color = {0.2f, 0.2f, 0.2f, 1};
    image.color = host.tint = Color::White();
    image.fillAmount = group.alpha = audio.volume = 1;
    camera.orthographicSize = 5;
    host.value = 0;
    host.count = 0;

    // The half values assume constant speed, so the default ease has to be overridden.
    Tween tween = c.start().SetEase(Ease::Linear);
    Run(0.5f);
    expectNear(c.read(), c.half, std::string(c.name) + " at half time");
    Run(0.5f);
    expectNear(c.read(), c.end, std::string(c.name) + " at the end");
    // Tweens kill themselves on finishing unless told otherwise, so the handle is dead at this
    // point and the count after the loop is zero.
    EXPECT_FALSE(tween.IsActive()) << c.name;
  }
  EXPECT_EQ(world.tweens.Count(), 0u);
}

// OutQuad at half time is 1 - 0.5 * 0.5 = 0.75, which puts x at 7.5; a linear tween would be at 5.
TEST_F(TweenTest, DefaultEaseIsOutQuad) {
  Tweens::LocalMove(t, {10, 0, 0}, 1);
  Run(0.5f);
  EXPECT_NEAR(t.localPosition.x, 7.5f, kTweenTol);
}

// Maps an angle into 0 to 360. fmod keeps the sign of its input, hence the added turn and the
// second fmod: -90 stays -90, becomes 270, and stays 270.
float Normalized(float degrees) { return std::fmod(std::fmod(degrees, 360.0f) + 360.0f, 360.0f); }

TEST_F(TweenTest, RotationTakesTheShortWayOrTheWholeAmount) {
  struct Case {
    float from, to;
    RotateMode mode;
    bool relative;
    float half;  // exact angle written at half time
    float endNormalized;
  };
  // Fast takes the nearest equivalent angle: 10 to 350 is a turn of -20, so half time reads 0, and
  // 350 to 10 is +20, reading 360 without wrapping. A target of 1800 is five full turns, so Fast
  // does not move, while FastBeyond360 passes 900. A relative turn keeps its whole amount even in
  // Fast mode: 30 + 720 ends at 750, passing 390.
  const Case cases[] = {
      {10, 350, RotateMode::Fast, false, 0, 350},
      {350, 10, RotateMode::Fast, false, 360, 10},
      {0, 1800, RotateMode::Fast, false, 0, 0},
      {0, 1800, RotateMode::FastBeyond360, false, 900, 0},
      {0, -90, RotateMode::FastBeyond360, false, -45, 270},
      {30, 720, RotateMode::Fast, true, 390, 30},
  };
  for (const Case& c : cases) {
    t.localEulerAngles.z = c.from;
    // The relative flag arrives after the target and mode, so the path cannot be fixed for good
    // when the tween is made.
    Tweens::LocalRotate(t, c.to, 1, c.mode).SetEase(Ease::Linear).SetRelative(c.relative);
    Run(0.5f);
    EXPECT_NEAR(t.localEulerAngles.z, c.half, kTweenTol) << c.from << " to " << c.to;
    Run(0.5f);
    EXPECT_NEAR(Normalized(t.localEulerAngles.z), c.endNormalized, kTweenTol) << c.from << " to " << c.to;
  }
}

// Aiming at 45 * s - 2160 the short way stops on segment s after at most half a circle.
TEST_F(TweenTest, StandardRotationStopsOnTheTargetAngleFromAnyStart) {
  // The angle is not reset between segments, so each turn starts where the last one stopped.
  // Segment 1 aims at -2115, which is equivalent to 45, and therefore turns by 45 and not by
  // several circles.
  for (int s = 0; s < 8; ++s) {
    const float before = t.rotationZ();
    Tweens::Rotate(t, 45.0f * s - 2160, 3).SetEase(Ease::InOutCubic);
    Run(3);
    EXPECT_NEAR(Normalized(t.rotationZ()), Normalized(45.0f * s), kTweenTol) << "segment " << s;
    EXPECT_LE(std::fabs(t.rotationZ() - before), 180 + kTweenTol) << "segment " << s;
  }
}

TEST_F(TweenTest, LoopsCompleteOnceAtTheEndOfTheLastLoop) {
  struct Case {
    int loops;
    LoopType type;
    float run;
    int completions;
    float x;
  };
  // Runs stop inside a loop as well as after the last one. Three restarting loops after 2.25
  // seconds are a quarter into the third, so x is 2.5 with no completion yet. A yoyo plays its
  // second loop backwards, so 1.25 seconds gives 10 - 2.5 = 7.5, and an even number of loops ends
  // at 0, an odd number at 10. A count of -1 loops without end: after 11.25 seconds the yoyo is in
  // a backward loop, again at 7.5.
  const Case cases[] = {
      {1, LoopType::Restart, 2, 1, 10},
      {3, LoopType::Restart, 2.25f, 0, 2.5f},
      {3, LoopType::Restart, 4, 1, 10},
      {2, LoopType::Yoyo, 1.25f, 0, 7.5f},
      {2, LoopType::Yoyo, 3, 1, 0},
      {3, LoopType::Yoyo, 4, 1, 10},
      {-1, LoopType::Restart, 10.25f, 0, 2.5f},
      {-1, LoopType::Yoyo, 11.25f, 0, 7.5f},
  };
  for (const Case& c : cases) {
    t.localPosition = {};
    completions = 0;
    Tween tween = MoveX(t).SetLoops(c.loops, c.type);
    Run(c.run);
    EXPECT_EQ(completions, c.completions) << c.loops << " loops, run " << c.run;
    EXPECT_NEAR(t.localPosition.x, c.x, kTweenTol) << c.loops << " loops, run " << c.run;
    // The endless and unfinished tweens would otherwise go on writing x during the next case.
    tween.Kill();
  }
}

TEST_F(TweenTest, CompleteAndKillFireCompletionAtMostOnce) {
  Tween endless = MoveX(t).SetLoops(-1, LoopType::Yoyo);
  Run(1.5f);
  // The endless yoyo is halfway through a backward loop here. Completing it jumps to the far end,
  // fires the callback once and leaves nothing for the later Complete and Kill(true) to do.
  endless.Complete();
  EXPECT_EQ(completions, 1);
  EXPECT_NEAR(t.localPosition.x, 10, kTweenTol);
  endless.Complete();
  endless.Kill(true);
  Run(1);
  EXPECT_EQ(completions, 1);

  completions = 0;
  Transform& kept = GameObject::Create("kept").transform();
  // Without auto-kill the finished tween stays registered, so this reaches a live but completed
  // tween, unlike the endless one above, whose handle was already dead.
  Tween finished = MoveX(kept).SetAutoKill(false);
  Run(1);
  finished.Complete();
  finished.Kill(true);
  EXPECT_EQ(completions, 1) << "a finished kept tween does not complete again";

  completions = 0;
  Transform& other = GameObject::Create("other").transform();
  Tween waiting = MoveX(other).SetDelay(5);
  waiting.Kill(true);  // before it even started: reads its start, jumps to the end
  EXPECT_EQ(completions, 1);
  EXPECT_NEAR(other.localPosition.x, 10, kTweenTol);

  Tween killed = MoveX(other);
  Run(0.5f);
  // A plain Kill stops the tween where it is and fires no completion, so the counter keeps the 1
  // left by the waiting tween.
  killed.Kill();
  Run(1);
  EXPECT_EQ(completions, 1);
  EXPECT_NEAR(other.localPosition.x, 10, kTweenTol) << "started from 10, so it stayed there";
  EXPECT_EQ(world.tweens.Count(), 0u);
}

TEST_F(TweenTest, ScaledTweensStandStillWhilePausedUnscaledOnesRun) {
  Transform& realTime = GameObject::Create("real").transform();
  Transform& half = GameObject::Create("half").transform();
  MoveX(t);
  MoveX(realTime).SetUpdate(true);
  // With the scale at 0, world steps still pass real time, which is what the SetUpdate(true) tween
  // follows.
  Time::SetTimeScale(0);
  Run(0.5f);
  EXPECT_EQ(t.localPosition.x, 0);
  EXPECT_NEAR(realTime.localPosition.x, 5, kTweenTol);
  Time::SetTimeScale(0.5f);
  MoveX(half);
  // One real second at scale 0.5 is half a scaled second, so both scaled tweens reach 5, t having
  // gained nothing during the pause. The real-time tween had half a second left and finishes.
  Run(1);
  EXPECT_NEAR(half.localPosition.x, 5, kTweenTol);
  EXPECT_NEAR(t.localPosition.x, 5, kTweenTol);
  EXPECT_EQ(completions, 1) << "only the real-time tween finished";
}

TEST_F(TweenTest, StartValueIsReadWhenTheTweenStarts) {
  MoveX(t).SetDelay(1);
  Run(0.5f);
  t.localPosition.x = 4;  // moved by someone else during the delay
  // At 0.75 seconds the delay of 1 is still running. The following 0.75 leaves half a second of
  // movement, so x is 4 + 0.5 * 6 = 7.
  Run(0.25f);
  EXPECT_EQ(t.localPosition.x, 4) << "a waiting tween leaves its target alone";
  Run(0.75f);
  EXPECT_NEAR(t.localPosition.x, 7, kTweenTol) << "halfway from 4 to 10";

  // The part of a frame after the delay already counts; without a delay the start is read
  // on the first tween pass, not when the tween is made.
  Transform& late = GameObject::Create("late").transform();
  // The frame that ends at 1 second crosses the delay at 0.9, and the remaining 0.1 second must
  // move x to 1. Discarding the remainder would leave it at 0.
  MoveX(late).SetDelay(0.9f);
  Run(1);
  EXPECT_NEAR(late.localPosition.x, 1, 1e-3f);
  Transform& fresh = GameObject::Create("fresh").transform();
  MoveX(fresh);
  // Set after the tween was made but before the first step, so the tween runs from 6 to 10 and is
  // at 8 halfway.
  fresh.localPosition.x = 6;
  Run(0.5f);
  EXPECT_NEAR(fresh.localPosition.x, 8, kTweenTol);
}

TEST_F(TweenTest, RelativeAndFromTweens) {
  t.localPosition = {2, 0, 0};
  Tweens::LocalMove(t, {1, 0, 0}, 1).SetRelative();
  Transform& pop = GameObject::Create("pop").transform();
  // From turns the given value into the start and the current value into the end: the scale jumps
  // from 1 to 0 and grows back to 1.
  Tweens::Scale(pop, 0.0f, 1).SetEase(Ease::Linear).From();
  EXPECT_EQ(pop.localScale.x, 0) << "a from-tween jumps to its from value at once";
  Transform& slide = GameObject::Create("slide").transform();
  slide.localPosition = {2, 0, 0};
  // SetRelative has to come before From, because From applies its start value at once. The start
  // is 2 + 5 = 7, the end is the original 2, and halfway is 4.5.
  Tweens::LocalMove(slide, {5, 0, 0}, 1).SetRelative().SetEase(Ease::Linear).From();
  EXPECT_EQ(slide.localPosition.x, 7);
  Run(0.5f);
  EXPECT_NEAR(pop.localScale.x, 0.5f, kTweenTol);
  EXPECT_NEAR(slide.localPosition.x, 4.5f, kTweenTol);
  Run(0.5f);
  EXPECT_NEAR(t.localPosition.x, 3, kTweenTol);
  EXPECT_NEAR(pop.localScale.x, 1, kTweenTol);
  EXPECT_NEAR(slide.localPosition.x, 2, kTweenTol);
}

TEST_F(TweenTest, DestroyedTargetStopsItsTweenSilently) {
  struct Case {
    const char* name;
    // Chooses what the tween is aimed at: the host component itself or the transform of its
    // object. Removing only the component must stop the first kind.
    bool targetIsComponent;
    std::function<void(World&, TweenHost&)> destroy;
  };
  const Case cases[] = {
      {"object destroyed at the end of the frame", false,
       [](World& w, TweenHost& h) { w.Destroy(&h.gameObject()); }},
      {"object destroyed at once", false,
       [](World& w, TweenHost& h) { w.DestroyImmediate(&h.gameObject()); }},
      {"parent destroyed", false,
       [](World& w, TweenHost& h) { w.DestroyImmediate(h.gameObject().parent()); }},
      {"owning component removed", true, [](World& w, TweenHost& h) { w.Destroy(&h); }},
  };
  for (const Case& c : cases) {
    // One case destroys the root itself, and the loop still refers to it in its final cleanup, so
    // it is held through a Ref and not a plain reference.
    Ref<GameObject> root = GameObject::Create("root");
    TweenHost& host = GameObject::Create("target", root.Get()).AddComponent<TweenHost>();
    updates = completions = 0;
    auto start = [&](float delay) {
      Tween tween = c.targetIsComponent ? Tweens::To(host, host.value, 10.0f, 1)
                                        : Tweens::LocalMove(host.transform(), {10, 0, 0}, 1);
      // Start and update callbacks feed the same counter, so a tween that merely begins after its
      // target has gone is caught too.
      return tween.SetDelay(delay)
          .OnStart([this] { ++updates; })
          .OnUpdate([this] { ++updates; })
          .OnComplete([this] { ++completions; });
    };
    Tween running = start(0);
    // After half a second this one is still in its delay. Destruction must therefore stop a tween
    // that has started and one that has not yet read its start value.
    Tween waiting = start(0.75f);
    Run(0.5f);
    c.destroy(world, host);
    world.Step(kTweenStep);  // deferred destruction happens at the end of this frame
    // Taken after the extra step because a deferred destroy lets the target live through that
    // frame, in which updates are still legitimate.
    const int updatesWhenGone = updates;
    Run(2);
    EXPECT_EQ(updates, updatesWhenGone) << c.name;
    EXPECT_EQ(completions, 0) << c.name;
    EXPECT_FALSE(running.IsActive()) << c.name;
    EXPECT_FALSE(waiting.IsActive()) << c.name;
    running.Complete();
    EXPECT_EQ(completions, 0) << c.name << ": a dead tween cannot be completed";
    EXPECT_EQ(world.tweens.Count(), 0u) << c.name;
    world.DestroyImmediate(root.Get());
  }
}

TEST_F(TweenTest, LinkedObjectDestroyedStopsTheTween) {
  GameObject& screen = GameObject::Create("screen");
  // The link ties the tween to an object it does not animate. When that object goes, t stays at
  // the 5 it had reached, and no completion fires.
  MoveX(t).SetLink(screen);
  Run(0.5f);
  world.DestroyImmediate(&screen);
  Run(1);
  EXPECT_NEAR(t.localPosition.x, 5, kTweenTol);
  EXPECT_EQ(completions, 0);
}

TEST_F(TweenTest, CallbackDestroyingAnotherTargetSilencesItsTween) {
  GameObject& second = GameObject::Create("second");
  int secondCompletions = 0;
  // Both tweens end on the same frame, so this callback destroys second while the completion of
  // its tween is still due. The check for a living target has to be made again after other
  // callbacks have run.
  MoveX(t).OnComplete([&] { world.DestroyImmediate(&second); });
  Tweens::LocalMove(second.transform(), {1, 0, 0}, 1).OnComplete([&] { ++secondCompletions; });
  // Its own last update destroys the object it is linked to: the completion must not follow.
  GameObject& screen = GameObject::Create("screen");
  Transform& third = GameObject::Create("third").transform();
  Tweens::LocalMove(third, {1, 0, 0}, 1)
      .SetLink(screen)
      .OnUpdate([&] {
        // With the default ease the four updates give 0.4375, 0.75, 0.9375 and 1, so the condition
        // first holds on the last update, between the final write and the completion.
        if (third.localPosition.x >= 1) world.DestroyImmediate(&screen);
      })
      .OnComplete([&] { ++secondCompletions; });
  Run(1);
  EXPECT_EQ(secondCompletions, 0);
  EXPECT_EQ(world.tweens.Count(), 0u);
}

TEST_F(TweenTest, CallbacksMayStartAndKillTweensDuringUpdate) {
  // Kills itself from its own update: moves once.
  Tween self;
  int selfUpdates = 0;
  self = Tweens::LocalMove(GameObject::Create("self").transform(), {1, 0, 0}, 1).OnUpdate([&] {
    ++selfUpdates;
    self.Kill();
  });
  // Kills a later tween before it moves this frame.
  Tween victim;
  int victimUpdates = 0;
  // This tween is created before the victim and must be updated before it, which is what makes
  // zero victim updates the right result. Its duration of 2 keeps it alive after Run(1).
  Tweens::LocalMove(GameObject::Create("killer").transform(), {1, 0, 0}, 2).OnUpdate([&] { victim.Kill(); });
  victim = Tweens::LocalMove(GameObject::Create("victim").transform(), {1, 0, 0}, 1).OnUpdate([&] {
    ++victimUpdates;
  });
  // Chains a new tween, with many more besides, from its completion, and kills every tween of
  // its own target (itself included) on the way.
  std::vector<Tween> spawned;
  Tween chained;
  // A duration of one step makes the completion fire in the first frame, and the chained tween
  // then has the time it needs within Run(1).
  MoveX(t, 0.25f).OnComplete([&] {
    ++completions;
    // Kills the tween whose completion is running. The new tween on the same target is made
    // afterwards, since this call would kill that one as well.
    Tweens::Kill(t);
    chained = Tweens::LocalMove(t, {-10, 0, 0}, 0.5f).SetEase(Ease::Linear);
    // Adds hundreds of tweens in the middle of an update pass. If their storage has to grow, any
    // reference into it held across the callback would dangle.
    for (int i = 0; i < 300; ++i)
      spawned.push_back(Tweens::Scale(GameObject::Create("s").transform(), 2.0f, 0.5f));
  });
  Run(1);
  EXPECT_EQ(selfUpdates, 1);
  EXPECT_EQ(victimUpdates, 0);
  EXPECT_EQ(completions, 1);
  EXPECT_NEAR(t.localPosition.x, -10, kTweenTol) << "the chained tween ran to its end";
  for (const Tween& s : spawned) EXPECT_FALSE(s.IsActive());
  EXPECT_EQ(world.tweens.Count(), 1u) << "only the killer is left";
}

TEST_F(TweenTest, CompletionMayRestartItsOwnTween) {
  Tween tween;
  tween = MoveX(t, 0.5f).OnComplete([&] {
    // The first two completions, at 0.5 and 1 second, restart the tween; the third lets it end.
    // Auto-kill must be decided after the callback, or the restarted tween would be removed.
    if (++completions < 3) tween.Restart();
  });
  Run(1);
  EXPECT_EQ(completions, 2);
  EXPECT_TRUE(tween.IsActive()) << "restarted, so auto-kill waits for the next end";
  Run(0.5f);
  EXPECT_EQ(completions, 3);
  EXPECT_FALSE(tween.IsActive());
}

TEST_F(TweenTest, ClearFromACallbackIsSafe) {
  // Empties the whole set while the pass is going through it. The pass must cope with its current
  // tween and the ones still to come disappearing.
  MoveX(t).OnUpdate([this] { world.tweens.Clear(); });
  MoveX(GameObject::Create("other").transform());
  Run(0.5f);
  EXPECT_EQ(world.tweens.Count(), 0u);
  EXPECT_EQ(completions, 0);
}

TEST_F(TweenTest, KeptTweenRestartsFromTheValuesItFirstRead) {
  Tween kept = MoveX(t).SetAutoKill(false);
  Run(1.5f);
  EXPECT_EQ(completions, 1);
  // A finished kept tween is complete and its handle stays active, yet it does not count as
  // tweening its target. It still occupies a place in the world's count.
  EXPECT_TRUE(kept.IsComplete());
  EXPECT_TRUE(kept.IsActive());
  EXPECT_FALSE(Tweens::IsTweening(t));
  EXPECT_EQ(world.tweens.Count(), 1u);
  t.localPosition.x = 50;
  const int updatesWhenFinished = updates;
  Run(0.5f);
  EXPECT_EQ(t.localPosition.x, 50) << "a finished tween leaves its target alone";
  EXPECT_EQ(updates, updatesWhenFinished);
  kept.Restart();
  // Restart writes the start value before any step runs, and uses the 0 read on the first run, not
  // the 50 now in the field.
  EXPECT_EQ(t.localPosition.x, 0) << "back to the start at once";
  Run(0.5f);
  EXPECT_NEAR(t.localPosition.x, 5, kTweenTol);
  Run(0.5f);
  EXPECT_EQ(completions, 2) << "once per run";

  Tween once = MoveX(GameObject::Create("once").transform());
  Run(1);
  EXPECT_FALSE(once.IsActive());
  // This tween killed itself on finishing, so its handle is dead and the restart does nothing. The
  // total of 3 is two runs of the kept tween plus one of this.
  once.Restart();
  Run(0.5f);
  EXPECT_EQ(completions, 3);
}

// The coin counter: one kept int tween, given new values and restarted for every change.
TEST_F(TweenTest, ChangedValuesAreUsedOnRestart) {
  TweenHost& host = object.AddComponent<TweenHost>();
  Tween counter = Tweens::To(host, host.count, 10, 1).SetEase(Ease::Linear).SetAutoKill(false);
  Run(1);
  ASSERT_EQ(host.count, 10);
  // ChangeValues only replaces the two ends; it takes Restart to play them. Halfway from 5 to 20
  // is 12.5.
  counter.ChangeValues(5, 20).Restart();
  Run(0.5f);
  EXPECT_EQ(host.count, 13);  // 12.5 rounds away from zero
  Run(0.5f);
  EXPECT_EQ(host.count, 20);

  // The tween holds ints, so float values are refused with a warning and the earlier 5 to 20 stay
  // in place. The restart below ends at 20 again, which shows that nothing was partly overwritten.
  counter.ChangeValues(0.5f, 1.0f);
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_NE(warnings[0].find("values of type int, not float"), std::string::npos) << warnings[0];
  counter.Restart();
  Run(1);
  EXPECT_EQ(host.count, 20);
}

TEST_F(TweenTest, PauseRewindAndPlayBackwards) {
  Tween tween = MoveX(t);
  Run(0.5f);
  tween.Pause();
  Run(1);
  EXPECT_NEAR(t.localPosition.x, 5, kTweenTol);
  EXPECT_FALSE(tween.IsPlaying());
  EXPECT_TRUE(Tweens::IsTweening(t)) << "paused still counts";
  // Reversing also resumes a paused tween: from 5 it reaches 2.5 after a quarter second. Arriving
  // at the start stops it without completing or killing it, so PlayForward can use it again
  // although auto-kill is on.
  tween.PlayBackwards();
  Run(0.25f);
  EXPECT_NEAR(t.localPosition.x, 2.5f, kTweenTol);
  Run(1);
  EXPECT_EQ(t.localPosition.x, 0);
  EXPECT_FALSE(tween.IsPlaying()) << "stops at the start";
  EXPECT_EQ(completions, 0);
  tween.PlayForward();
  Run(1);
  EXPECT_EQ(completions, 1);

  t.localPosition.x = 0;
  Tween kept = MoveX(t).SetAutoKill(false);
  Run(1.5f);
  kept.PlayBackwards();
  Run(0.5f);
  EXPECT_NEAR(t.localPosition.x, 5, kTweenTol);
  // Rewind returns to the start and stays there; the half second that follows must not move the
  // target.
  kept.Rewind();
  Run(0.5f);
  EXPECT_EQ(t.localPosition.x, 0);
  EXPECT_EQ(completions, 2);
}

TEST_F(TweenTest, CapacityIsOnlyAHint) {
  // The requested capacity is far below the 50 tweens made next. They must all be accepted and all
  // finish.
  world.tweens.SetCapacity(4);
  std::vector<Transform*> targets;
  for (int i = 0; i < 50; ++i) {
    targets.push_back(&GameObject::Create("t" + std::to_string(i)).transform());
    MoveX(*targets.back());
  }
  EXPECT_EQ(world.tweens.Count(), 50u);
  Run(1);
  EXPECT_EQ(completions, 50);
  for (Transform* target : targets) EXPECT_NEAR(target->localPosition.x, 10, kTweenTol);
}

TEST_F(TweenTest, KillAndIsTweeningByTarget) {
  SpriteRenderer& sprite = object.AddComponent<SpriteRenderer>();
  Transform& other = GameObject::Create("other").transform();
  MoveX(t);
  Tweens::Fade(sprite, 0, 1);
  MoveX(other);
  EXPECT_TRUE(Tweens::IsTweening(object)) << "a game object counts its components' tweens";
  EXPECT_TRUE(Tweens::IsTweening(sprite));
  // Kill returns the number of tweens it stopped. The fade and the move belong to different
  // components of one object, so killing by component takes one and leaves the other.
  EXPECT_EQ(Tweens::Kill(sprite), 1);
  EXPECT_FALSE(Tweens::IsTweening(sprite));
  EXPECT_TRUE(Tweens::IsTweening(t));
  // Killing by object reaches the transform's tween. The second argument completes it first, which
  // is where the single completion comes from.
  EXPECT_EQ(Tweens::Kill(object, true), 1);
  EXPECT_EQ(completions, 1);
  EXPECT_FALSE(Tweens::IsTweening(object));
  EXPECT_TRUE(Tweens::IsTweening(other));
  EXPECT_EQ(world.tweens.Count(), 1u);
}

TEST_F(TweenTest, HandlesOutliveTheirWorld) {
  // Declared outside the block so that the handle survives the world that owned its tween. Every
  // later call, chained ones included, has to be harmless and must not register anything in the
  // outer world.
  Tween orphan;
  {
    World inner;
    orphan = Tweens::LocalMove(GameObject::Create("inner").transform(), {1, 0, 0}, 1);
    inner.Step(kTweenStep);
  }
  EXPECT_FALSE(orphan.IsActive());
  orphan.Kill(true);
  orphan.SetDelay(1).Restart();
  EXPECT_EQ(world.tweens.Count(), 0u);
}

// ----- designer tweens -----

class DesignerTweenTest : public TweenTest {
 protected:
  // Adds a configured designer tween. The fields are set while the build scope is open, since
  // auto-play starts with activation and needs the final values, not the defaults. Linear ease and
  // the completion counter are set before configure runs, so a test can override them.
  DesignerTween& Make(GameObject& on, std::function<void(DesignerTween&)> configure) {
    World::BuildScope scope(world);
    DesignerTween& d = on.AddComponent<DesignerTween>();
    d.ease = Ease::Linear;
    d.onComplete.AddListener([this] { ++completions; });
    configure(d);
    return d;
  }
};

TEST_F(DesignerTweenTest, AutoPlayRestartsFromItsFirstValuesOnEveryActivation) {
  DesignerTween& pop = Make(object, [](DesignerTween& d) {
    d.kind = DesignerTween::Kind::Scale;
    d.endValue = {0, 0, 0};
    d.isFrom = true;
  });
  EXPECT_EQ(t.localScale.x, 0) << "played when its object became active";
  Run(0.5f);
  EXPECT_NEAR(t.localScale.x, 0.5f, kTweenTol);
  object.SetActive(false);
  object.SetActive(true);
  // The object was switched off at scale 0.5. Reading the goal again at that moment would make the
  // pop-in end at 0.5; the expected end is the 1 read on the first play.
  EXPECT_EQ(t.localScale.x, 0) << "the pop-in starts over, towards the scale it first read";
  Run(1);
  EXPECT_NEAR(t.localScale.x, 1, kTweenTol);
  EXPECT_EQ(completions, 1);
  object.SetActive(false);
  object.SetActive(true);
  Run(1);
  EXPECT_NEAR(t.localScale.x, 1, kTweenTol);
  // The first tween was gone by then, so a later activation has to build a new one and still use
  // the remembered values.
  EXPECT_EQ(completions, 2) << "played again after it finished and was killed";
  EXPECT_TRUE(pop.IsAlive());
}

TEST_F(DesignerTweenTest, RelativeReplaysDoNotCreep) {
  DesignerTween& nudge = Make(object, [](DesignerTween& d) {
    d.kind = DesignerTween::Kind::LocalMove;
    d.endValue = {1, 0, 0};
    d.isRelative = true;
    d.autoPlay = false;
    d.delay = 0.5f;
  });
  Run(1);
  EXPECT_EQ(t.localPosition.x, 0) << "not played yet";
  nudge.DOPlay();
  Run(0.25f);
  // Changed halfway through the delay, so the relative move runs from 3 to 4. The 1.25 seconds
  // that follow are the remaining 0.25 of delay plus the full second of movement.
  t.localPosition.x = 3;  // the start is read when the delay is over
  Run(1.25f);
  EXPECT_NEAR(t.localPosition.x, 4, kTweenTol);
  // Each replay waits for the delay again and repeats 3 to 4. Taking the current position as the
  // new start would creep to 5 and then 6.
  for (const char* op : {"DOPlay", "DORestart"}) {
    EXPECT_TRUE(nudge.Invoke(op));
    Run(1.5f);
    EXPECT_NEAR(t.localPosition.x, 4, kTweenTol) << op << " replays 3 -> 4";
  }
  EXPECT_EQ(completions, 3);
}

TEST_F(DesignerTweenTest, OperationsByName) {
  struct Action {
    const char* op;  // null: only run
    float run;
  };
  struct Case {
    const char* name;
    std::vector<Action> actions;
    float x;
    int completions;
  };
  // x and the completions are checked after the last action. Playing backwards for 0.25 from the
  // end gives 7.5 and adds no completion. Backwards for 1 second from 5 reaches 0 and waits there,
  // so one second forwards ends at 10. The complete case runs for 0 seconds, which shows that the
  // jump needs no step.
  const Case cases[] = {
      {"pause", {{"DOPlay", 0.5f}, {"DOPause", 0.5f}}, 5, 0},
      {"pause then play", {{"DOPlay", 0.5f}, {"DOPause", 0.5f}, {"DOPlay", 0.5f}}, 10, 1},
      {"kill", {{"DOPlay", 0.5f}, {"DOKill", 1}}, 5, 0},
      {"complete", {{"DOPlay", 0.5f}, {"DOComplete", 0}}, 10, 1},
      {"restart a finished kept tween", {{"DOPlay", 1.5f}, {"DORestart", 0.5f}}, 5, 1},
      {"a finished kept tween stays finished", {{"DOPlay", 1.5f}, {"DOPlay", 0.5f}}, 10, 1},
      {"backwards from the end", {{"DOPlay", 1.5f}, {"DOPlayBackwards", 0.25f}}, 7.5f, 1},
      {"backwards then forwards", {{"DOPlay", 0.5f}, {"DOPlayBackwards", 1}, {"DOPlayForward", 1}}, 10, 1},
      {"rewind", {{"DOPlay", 0.5f}, {"DORewind", 0.5f}}, 0, 0},
  };
  for (const Case& c : cases) {
    GameObject& target = GameObject::Create(c.name);
    DesignerTween& d = Make(target, [](DesignerTween& d) {
      d.kind = DesignerTween::Kind::LocalMove;
      d.endValue = {10, 0, 0};
      d.autoPlay = false;
      // Several cases act on a tween that has already finished, so it must be kept.
      d.autoKill = false;
    });
    completions = 0;
    for (const Action& a : c.actions) {
      // Operations are sent by name to the object, which has to pass them on to the component;
      // true means that something handled the name.
      EXPECT_TRUE(target.SendMessage(a.op)) << c.name << ": " << a.op;
      Run(a.run);
    }
    EXPECT_NEAR(target.transform().localPosition.x, c.x, kTweenTol) << c.name;
    EXPECT_EQ(completions, c.completions) << c.name;
    d.DOKill();
  }
  // An unknown operation name is reported through the return value.
  EXPECT_FALSE(object.AddComponent<DesignerTween>().Invoke("DOJump"));
}

TEST_F(DesignerTweenTest, EveryKindDrivesItsTarget) {
  GameObject& panel = GameObject::Create("panel", nullptr, true);
  SpriteRenderer& sprite = object.AddComponent<SpriteRenderer>();
  float volume = 1;
  struct Case {
    DesignerTween::Kind kind;
    GameObject* on;
    Vector3 endValue;
    float endFloat;
    std::function<float()> read;
    float end;
  };
  // The moves, the anchored position and the scale take their goal from endValue, the other kinds
  // from endFloat. The local rotation starts at the 90 left by the case before it and must store
  // -45 as given, not 315.
  const Case cases[] = {
      {DesignerTween::Kind::Move, &object, {3, 4, 0}, 0, [&] { return t.position().y; }, 4},
      {DesignerTween::Kind::LocalMove, &object, {3, 4, 0}, 0, [&] { return t.localPosition.x; }, 3},
      {DesignerTween::Kind::AnchorPos,
       &panel,
       {30, 40, 0},
       0,
       [&] { return panel.rectTransform()->anchoredPosition.y; },
       40},
      {DesignerTween::Kind::Scale, &object, {2, 3, 1}, 0, [&] { return t.localScale.y; }, 3},
      {DesignerTween::Kind::Rotate, &object, {}, 90, [&] { return t.rotationZ(); }, 90},
      {DesignerTween::Kind::LocalRotate, &object, {}, -45, [&] { return t.localEulerAngles.z; }, -45},
      {DesignerTween::Kind::Fade, &object, {}, 0.25f, [&] { return sprite.color.a; }, 0.25f},
      {DesignerTween::Kind::Value, &panel, {}, 0.5f, [&] { return volume; }, 0.5f},
  };
  for (const Case& c : cases) {
    Make(*c.on, [&](DesignerTween& d) {
      d.kind = c.kind;
      d.endValue = c.endValue;
      d.endFloat = c.endFloat;
      d.getValue = [&] { return volume; };
      d.setValue = [&](float v) { volume = v; };
    });
    Run(1);
    EXPECT_NEAR(c.read(), c.end, kTweenTol) << "kind " << static_cast<int>(c.kind);
  }
  // One completion for each of the eight rows, so every kind really played to its end.
  EXPECT_EQ(completions, 8);
  EXPECT_TRUE(warnings.empty());
}

TEST_F(DesignerTweenTest, MisconfiguredKindsWarnAndDoNothing) {
  // The object has no UI transform, no value functions and nothing drawable, so each of the three
  // kinds lacks what it needs. The warnings are expected in the order in which the components are
  // made.
  Make(object, [](DesignerTween& d) { d.kind = DesignerTween::Kind::AnchorPos; });
  Make(object, [](DesignerTween& d) { d.kind = DesignerTween::Kind::Value; });
  Make(object, [](DesignerTween& d) { d.kind = DesignerTween::Kind::Fade; });
  Run(1);
  // Fatal on purpose: the lines below index into the vector.
  ASSERT_EQ(warnings.size(), 3u);
  EXPECT_NE(warnings[0].find("not a UI element"), std::string::npos) << warnings[0];
  EXPECT_NE(warnings[1].find("getValue and setValue"), std::string::npos) << warnings[1];
  EXPECT_NE(warnings[2].find("nothing to fade"), std::string::npos) << warnings[2];
  EXPECT_EQ(world.tweens.Count(), 0u);
}

TEST_F(DesignerTweenTest, DiesWithItselfAndWithItsTarget) {
  for (bool destroyTweenObject : {true, false}) {
    GameObject& mover = GameObject::Create("mover");
    GameObject& blob = GameObject::Create("blob");
    // The component sits on one object and moves another, so the tween depends on both. After the
    // first branch destroys mover, d refers to a destroyed component and must not be used; only
    // the other branch touches it.
    DesignerTween& d = Make(mover, [&](DesignerTween& d) {
      d.kind = DesignerTween::Kind::LocalMove;
      d.target = blob.transform();
      d.endValue = {10, 0, 0};
    });
    Run(0.5f);
    if (destroyTweenObject) {
      world.DestroyImmediate(&mover);
    } else {
      world.DestroyImmediate(&blob);
      d.DOPlay();  // its target is gone: it must not fall back on its own object
      EXPECT_EQ(mover.transform().localPosition.x, 0);
    }
    Run(1);
    // Each pass runs half a second before the destruction, so a completion could only come from a
    // tween that survived it.
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(world.tweens.Count(), 0u);
  }
}

}  // namespace
