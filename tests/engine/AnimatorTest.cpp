#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/ColorTarget.h"
#include "engine/anim/PropertyTarget.h"
#include "engine/anim/SkeletonFigure.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/SpriteRenderer.h"

using namespace Engine;

namespace {

using Calls = std::vector<std::string>;

// Offers "Hit" through its operation table, as game relays do.
class Relay : public Component {
 public:
  explicit Relay(int& hits) : hits(hits) {}
  void Hit() { ++hits; }
  bool Invoke(std::string_view op) override {
    static const OperationTable<Relay> ops{{"Hit", &Relay::Hit}};
    return ops.Call(*this, op);
  }

 private:
  int& hits;
};

// Offers nothing; counts how often it was asked.
class Bystander : public Component {
 public:
  int asked = 0;
  bool Invoke(std::string_view) override {
    ++asked;
    return false;
  }
};

// Takes every operation and writes it down with the event's argument, if any.
class Recorder : public Component {
 public:
  explicit Recorder(Calls& log) : log(log) {}
  std::function<void(std::string_view)> onEvent;
  bool Invoke(std::string_view op) override {
    std::string entry(op);
    if (const AnimationEvent* e = AnimationEvent::Current(); e && !e->stringArgument.empty())
      entry += "(" + e->stringArgument + "," + std::to_string(e->intArgument) + ")";
    log.push_back(entry);
    if (onEvent) onEvent(op);
    return true;
  }

 private:
  Calls& log;
};

class Tint : public Component, public ColorTarget {
 public:
  Color color;
  Color GetColor() const override { return color; }
  void SetColor(Color c) override { color = c; }
};

class Gauge : public Component, public PropertyTarget {
 public:
  float fill = 0;
  int FindFloatProperty(std::string_view name) const override { return name == "fill" ? 0 : -1; }
  void SetFloatProperty(int, float value) override { fill = value; }
};

AnimatorControllerPtr OneState(AnimationClipPtr clip) {
  auto c = std::make_shared<AnimatorController>();
  c->AddState("Main", std::move(clip));
  return c;
}

class AnimatorTest : public ::testing::Test {
 protected:
  AnimatorTest() {
    world.time.maximumDeltaTime = 1;  // long frames are part of what is tested
    Log::SetSink([this](LogLevel level, std::string_view m) {
      if (level == LogLevel::Warning) warnings.emplace_back(m);
    });
  }
  ~AnimatorTest() override { Log::SetSink(nullptr); }

  int WarningsAbout(std::string_view word) const {
    int n = 0;
    for (auto& w : warnings) n += w.find(word) != std::string::npos;
    return n;
  }
  Animator& Animate(GameObject& object, AnimatorControllerPtr controller) {
    auto& a = object.AddComponent<Animator>();
    a.SetController(std::move(controller));
    return a;
  }

  World world;
  std::vector<std::string> warnings;
};

// ----- events -----

TEST_F(AnimatorTest, EventReachesEveryComponentThatOffersIt) {
  auto clip = std::make_shared<AnimationClip>("poke", 1.0f, true);
  clip->AddEvent(0.5f, "Hit");
  clip->AddEvent(0.6f, "Nobody");
  GameObject& tool = GameObject::Create("tool");
  int first = 0, second = 0;
  tool.AddComponent<Relay>(first);
  Bystander& bystander = tool.AddComponent<Bystander>();
  tool.AddComponent<Relay>(second);
  Animate(tool, OneState(clip));

  world.Step(0.7f);
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 1);
  EXPECT_EQ(bystander.asked, 2) << "asked about both events, took neither";

  for (int i = 0; i < 3; ++i) world.Step(1.0f);
  EXPECT_EQ(first, 4);
  EXPECT_EQ(WarningsAbout("'Nobody'"), 1) << "an event nobody takes is reported once, not every loop";
  EXPECT_EQ(WarningsAbout("'Hit'"), 0);
}

struct EventCase {
  const char* name;
  float length;
  bool loop;
  std::vector<AnimationEvent> events;  // added in this order
  std::vector<float> frames;
  std::vector<Calls> expected;  // what each frame delivered
};

void PrintTo(const EventCase& c, std::ostream* os) { *os << c.name; }

class AnimatorEventTiming : public AnimatorTest, public ::testing::WithParamInterface<EventCase> {};

TEST_P(AnimatorEventTiming, DeliversCrossedEventsOnceInOrder) {
  const EventCase& c = GetParam();
  auto clip = std::make_shared<AnimationClip>("clip", c.length, c.loop);
  for (const AnimationEvent& e : c.events) clip->AddEvent(e);
  Calls log;
  GameObject& object = GameObject::Create("figure");
  object.AddComponent<Recorder>(log);
  Animate(object, OneState(clip));

  for (size_t i = 0; i < c.frames.size(); ++i) {
    log.clear();
    world.Step(c.frames[i]);
    EXPECT_EQ(log, c.expected[i]) << "frame " << i << " (" << c.frames[i] << " s)";
  }
}

AnimationEvent Event(float time, const char* op, const char* text = "", int number = 0) {
  AnimationEvent e;
  e.time = time;
  e.operation = op;
  e.stringArgument = text;
  e.intArgument = number;
  return e;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AnimatorEventTiming,
    ::testing::Values(
        EventCase{"AtZeroOnEntry", 1, false, {Event(0, "Enter")}, {0.1f, 0.1f}, {{"Enter"}, {}}},
        EventCase{"MidClip", 1, false, {Event(0.5f, "Mid")}, {0.4f, 0.2f, 0.4f}, {{}, {"Mid"}, {}}},
        EventCase{"NotAgainAfterTheEnd", 1, false, {Event(1, "End")}, {0.9f, 0.2f, 1.0f}, {{}, {"End"}, {}}},
        EventCase{"AcrossLoopWrap",
                  1,
                  true,
                  {Event(0, "Start"), Event(0.9f, "Late")},
                  {0.5f, 0.75f, 0.5f},
                  {{"Start"}, {"Late", "Start"}, {}}},
        EventCase{"TwoInOneLongFrame",
                  1,
                  false,
                  {Event(0.3f, "Second"), Event(0.2f, "First")},
                  {0.1f, 0.3f},
                  {{}, {"First", "Second"}}},
        EventCase{
            "SameTimeKeepsAddedOrder", 1, false, {Event(0.5f, "A"), Event(0.5f, "B")}, {0.6f}, {{"A", "B"}}},
        EventCase{"SeveralLoopsInOneFrame",
                  0.1f,
                  true,
                  {Event(0.05f, "Tick")},
                  {0.35f},
                  {{"Tick", "Tick", "Tick"}}},
        EventCase{"ArgumentIsReadable", 1, false, {Event(0.5f, "Say", "hi", 3)}, {0.6f}, {{"Say(hi,3)"}}}),
    [](const auto& info) { return std::string(info.param.name); });

// ----- state machine -----

class AnimatorStates : public AnimatorTest {
 protected:
  AnimatorStates() {
    auto idle = std::make_shared<AnimationClip>("idle", 1.0f, true);
    auto jump = std::make_shared<AnimationClip>("jump", 0.5f, false);
    auto c = std::make_shared<AnimatorController>();
    c->AddBool("isRun").AddTrigger("Jump").AddInt("level").AddFloat("speed");
    c->AddState("Idle", idle);
    c->AddState("Run", idle);
    c->AddState("Jump", jump);
    c->AddState("Fast", idle);
    c->AddTransition("Idle", "Run").If("isRun");
    c->AddTransition("Run", "Idle").IfNot("isRun");
    c->AddTransition("Run", "Jump").If("Jump");
    c->AddTransition("Jump", "Idle").ExitTime(1);
    c->AddTransition(std::string(AnimatorController::AnyState), "Fast")
        .Greater("speed", 2)
        .Equals("level", 3);
    animator = &Animate(GameObject::Create("runner"), c);
  }
  Animator* animator;
};

TEST_F(AnimatorStates, BoolAndTriggerTransitionsConsumeTheTrigger) {
  world.Step(0.1f);
  EXPECT_EQ(animator->GetCurrentStateName(), "Idle");

  animator->SetTrigger("Jump");
  world.Step(0.1f);
  EXPECT_TRUE(animator->IsInState("Idle")) << "no transition from Idle uses the trigger";
  EXPECT_TRUE(animator->GetBool("Jump")) << "an unused trigger stays set";

  animator->SetBool("isRun", true);
  world.Step(0.1f);
  EXPECT_TRUE(animator->IsInState("Run"));
  world.Step(0.1f);
  EXPECT_TRUE(animator->IsInState("Jump")) << "the waiting trigger fires once Run is reached";
  EXPECT_FALSE(animator->GetBool("Jump")) << "the transition consumed it";

  world.Step(0.6f);
  EXPECT_TRUE(animator->IsInState("Idle")) << "Jump leaves at its end";
  world.Step(0.1f);
  EXPECT_TRUE(animator->IsInState("Run")) << "isRun is still set";
  world.Step(0.1f);
  EXPECT_TRUE(animator->IsInState("Run")) << "the trigger was used up, no second jump";
}

TEST_F(AnimatorStates, AnyStateNeedsAllConditions) {
  world.Step(0.1f);
  animator->SetFloat("speed", 5);
  world.Step(0.1f);
  EXPECT_TRUE(animator->IsInState("Idle")) << "level is not 3 yet";
  animator->SetInteger("level", 3);
  world.Step(0.1f);
  EXPECT_TRUE(animator->IsInState("Fast"));
  EXPECT_FLOAT_EQ(animator->normalizedTime(), 0) << "the new state starts at its beginning";
  world.Step(0.1f);
  EXPECT_TRUE(animator->IsInState("Fast")) << "an any-state transition does not restart its own target";
  EXPECT_NEAR(animator->normalizedTime(), 0.1f, 1e-5f);
}

TEST_F(AnimatorStates, UnknownOrMistypedParametersAreWarnedOnceAndIgnored) {
  animator->SetBool("isJumping", true);
  animator->SetBool("isJumping", true);
  animator->SetInteger("isRun", 4);
  EXPECT_FALSE(animator->GetBool("isJumping"));
  EXPECT_FALSE(animator->GetBool("isRun")) << "the mistyped set changed nothing";
  EXPECT_EQ(WarningsAbout("'isJumping'"), 1);
  EXPECT_EQ(WarningsAbout("'isRun' is a bool"), 1);
  animator->Play("Nowhere");
  EXPECT_TRUE(animator->IsInState("Idle"));
  EXPECT_EQ(WarningsAbout("'Nowhere'"), 1);
}

TEST_F(AnimatorTest, ExitTimeTransitions) {
  auto once = std::make_shared<AnimationClip>("once", 1.0f, false);
  auto loop = std::make_shared<AnimationClip>("loop", 1.0f, true);
  auto c = std::make_shared<AnimatorController>();
  c->AddBool("go");
  c->AddState("Once", once);
  c->AddState("Loop", loop);
  c->AddState("Done", nullptr);
  c->AddTransition("Once", "Loop").ExitTime(0.5f);
  c->AddTransition("Loop", "Done").ExitTime(0.75f).If("go");
  Animator& a = Animate(GameObject::Create("o"), c);

  world.Step(0.4f);
  EXPECT_TRUE(a.IsInState("Once"));
  world.Step(0.2f);
  ASSERT_TRUE(a.IsInState("Loop")) << "left at half its length";

  world.Step(0.8f);  // 0.8: crossed 0.75 with go unset
  a.SetBool("go", true);
  world.Step(0.5f);  // 1.3
  EXPECT_TRUE(a.IsInState("Loop")) << "a looping state offers its exit time once per loop";
  world.Step(0.5f);  // 1.8
  EXPECT_TRUE(a.IsInState("Done"));
}

TEST_F(AnimatorTest, PlayJumpsToAStateAtANormalizedTime) {
  auto clip = std::make_shared<AnimationClip>("c", 2.0f, false);
  clip->AddEvent(1.0f, "Half");
  clip->AddEvent(1.5f, "Later");
  auto c = std::make_shared<AnimatorController>();
  c->AddState("Idle", nullptr);
  c->AddState("Jump", clip);
  Calls log;
  GameObject& o = GameObject::Create("o");
  o.AddComponent<Recorder>(log);
  Animator& a = Animate(o, c);
  world.Step(0.1f);
  a.Play("Jump", 0.5f);
  EXPECT_TRUE(a.IsInState("Jump"));
  world.Step(0.1f);
  EXPECT_EQ(log, (Calls{"Half"})) << "the start time itself counts on entry";
  EXPECT_NEAR(a.normalizedTime(), 0.55f, 1e-5f);
}

// ----- tracks -----

struct CurveCase {
  Interpolation interpolation;
  TrackProperty property;
  float time;
  float expected;
};

class AnimatorCurves : public ::testing::TestWithParam<CurveCase> {};

TEST_P(AnimatorCurves, EvaluatesBetweenAndBeyondKeys) {
  const CurveCase& c = GetParam();
  AnimationTrack track;
  track.property = c.property;
  track.keys = {{1, 10, c.interpolation}, {3, 20, c.interpolation}, {4, 0, c.interpolation}};
  EXPECT_NEAR(track.Evaluate(c.time), c.expected, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AnimatorCurves,
    ::testing::Values(CurveCase{Interpolation::Linear, TrackProperty::PositionX, 0, 10},
                      CurveCase{Interpolation::Linear, TrackProperty::PositionX, 2, 15},
                      CurveCase{Interpolation::Linear, TrackProperty::PositionX, 3.5f, 10},
                      CurveCase{Interpolation::Linear, TrackProperty::PositionX, 9, 0},
                      CurveCase{Interpolation::Constant, TrackProperty::PositionX, 2.9f, 10},
                      CurveCase{Interpolation::Constant, TrackProperty::PositionX, 3, 20},
                      CurveCase{Interpolation::Smooth, TrackProperty::PositionX, 1.5f, 11.5625f},
                      CurveCase{Interpolation::Smooth, TrackProperty::PositionX, 2, 15},
                      CurveCase{Interpolation::Linear, TrackProperty::Active, 2.9f, 10}));

TEST_F(AnimatorTest, TracksWriteTheirTargetsAndSkipMissingOnes) {
  auto clip = std::make_shared<AnimationClip>("pose", 1.0f, false);
  clip->AddTrack("arm", TrackProperty::PositionX, {{0, 0}, {1, 10}});
  clip->AddTrack("arm/hand", TrackProperty::RotationZ, {{0, 0}, {1, 90}});
  clip->AddTrack("", TrackProperty::Scale, {{0, 1}, {1, 3}});
  clip->AddTrack("cap", TrackProperty::Active, {{0, 1}, {0.5f, 0}});
  clip->AddColorTracks("", {{0, Color(1, 1, 1, 1)}, {1, Color(0, 0, 1, 0)}});
  clip->AddFloatTrack("", "fill", {{0, 0}, {1, 1}});
  clip->AddTrack("face", TrackProperty::ColorA, {{0, 1}, {1, 0}});
  clip->AddTrack("badge", TrackProperty::AnchoredX, {{0, 100}, {1, 200}});
  clip->AddTrack("ghost", TrackProperty::PositionY, {{0, 0}, {1, 1}});
  GameObject& root = GameObject::Create("tool");
  GameObject& arm = GameObject::Create("arm", &root);
  GameObject& hand = GameObject::Create("hand", &arm);
  GameObject& cap = GameObject::Create("cap", &root);
  SpriteRenderer& face = GameObject::Create("face", &root).AddComponent<SpriteRenderer>();
  GameObject& badge = GameObject::Create("badge", &root, true);
  Tint& tint = root.AddComponent<Tint>();
  Gauge& gauge = root.AddComponent<Gauge>();
  Animate(root, OneState(clip));

  world.Step(0.25f);
  EXPECT_FLOAT_EQ(arm.transform().localPosition.x, 2.5f);
  EXPECT_FLOAT_EQ(hand.transform().localEulerAngles.z, 22.5f);
  EXPECT_EQ(root.transform().localScale, Vector3(1.5f, 1.5f, 1.5f));
  EXPECT_TRUE(cap.activeSelf());
  EXPECT_FLOAT_EQ(tint.color.a, 0.75f);
  EXPECT_FLOAT_EQ(tint.color.r, 0.75f);
  EXPECT_FLOAT_EQ(tint.color.b, 1);
  EXPECT_FLOAT_EQ(gauge.fill, 0.25f);
  EXPECT_EQ(face.color, Color(1, 1, 1, 0.75f));
  EXPECT_FLOAT_EQ(badge.rectTransform()->anchoredPosition.x, 125);

  world.Step(0.5f);
  EXPECT_FALSE(cap.activeSelf()) << "the active track steps at 0.5";
  world.Step(1.0f);
  EXPECT_FLOAT_EQ(arm.transform().localPosition.x, 10) << "holds the last key after the end";
  EXPECT_EQ(WarningsAbout("'ghost'"), 1) << "a track whose child is missing is skipped with one warning";
}

TEST_F(AnimatorTest, PausedTimeFreezesScaledAnimatorsOnly) {
  auto clip = std::make_shared<AnimationClip>("slide", 1.0f, true);
  clip->AddTrack("", TrackProperty::PositionX, {{0, 0}, {1, 1}});
  clip->AddEvent(0.5f, "Hit");
  int scaledHits = 0, realHits = 0;
  GameObject& game = GameObject::Create("game");
  game.AddComponent<Relay>(scaledHits);
  Animator& scaled = Animate(game, OneState(clip));
  GameObject& screen = GameObject::Create("screen");
  screen.AddComponent<Relay>(realHits);
  Animator& real = Animate(screen, OneState(clip));
  real.updateUnscaled = true;

  world.Step(0.2f);
  Time::SetTimeScale(0);
  for (int i = 0; i < 4; ++i) world.Step(0.2f);
  EXPECT_NEAR(scaled.normalizedTime(), 0.2f, 1e-5f);
  EXPECT_NEAR(game.transform().localPosition.x, 0.2f, 1e-5f);
  EXPECT_EQ(scaledHits, 0);
  EXPECT_NEAR(real.normalizedTime(), 1.0f, 1e-5f);
  EXPECT_EQ(realHits, 1);

  Time::SetTimeScale(1);
  world.Step(0.4f);
  EXPECT_NEAR(scaled.normalizedTime(), 0.6f, 1e-5f);
  EXPECT_EQ(scaledHits, 1);
}

// ----- lifetime -----

TEST_F(AnimatorTest, AnimatorOnADestroyedObjectNeverCallsBack) {
  auto clip = std::make_shared<AnimationClip>("loop", 1.0f, true);
  clip->AddEvent(0.5f, "Hit");
  int hits = 0;
  GameObject& doomed = GameObject::Create("doomed");
  doomed.AddComponent<Relay>(hits);
  Animate(doomed, OneState(clip));
  world.Step(0.6f);
  ASSERT_EQ(hits, 1);

  world.Destroy(&doomed);  // takes effect at the end of the next frame, after the animation phase
  world.Step(1.0f);
  for (int i = 0; i < 3; ++i) world.Step(1.0f);
  EXPECT_EQ(hits, 1);
  EXPECT_EQ(world.animators.Count(), 0u);
}

// What a receiver of the first of two events does to its own animated object.
enum class Teardown { DestroyNow, DestroyAtFrameEnd, Deactivate, DisableAnimator };

class AnimatorTeardown : public AnimatorTest, public ::testing::WithParamInterface<Teardown> {};

TEST_P(AnimatorTeardown, LaterEventsOfTheFrameAreNotDelivered) {
  auto clip = std::make_shared<AnimationClip>("two", 1.0f, false);
  clip->AddEvent(0.2f, "First");
  clip->AddEvent(0.3f, "Second");
  Calls log, laterLog;
  GameObject& object = GameObject::Create("object");
  Recorder& recorder = object.AddComponent<Recorder>(log);
  Animator& animator = Animate(object, OneState(clip));
  GameObject& later = GameObject::Create("later");  // advanced after 'object' in the same phase
  later.AddComponent<Recorder>(laterLog);
  Animator& laterAnimator = Animate(later, OneState(clip));
  recorder.onEvent = [&](std::string_view) {
    laterAnimator.SetEnabled(false);
    switch (GetParam()) {
      case Teardown::DestroyNow:
        world.DestroyImmediate(&object);
        break;
      case Teardown::DestroyAtFrameEnd:
        world.Destroy(&object);
        break;
      case Teardown::Deactivate:
        object.SetActive(false);
        break;
      case Teardown::DisableAnimator:
        animator.SetEnabled(false);
        break;
    }
  };

  world.Step(0.5f);
  EXPECT_EQ(log, (Calls{"First"}));
  EXPECT_TRUE(laterLog.empty()) << "an animator switched off earlier in the phase does not run";
  EXPECT_EQ(world.animators.Count(), 0u);
  laterAnimator.SetEnabled(true);
  world.Step(0.5f);
  EXPECT_EQ(laterLog, (Calls{"First", "Second"})) << "re-enabled, it starts over from its default state";
  EXPECT_EQ(log, (Calls{"First"}));
}

INSTANTIATE_TEST_SUITE_P(Cases, AnimatorTeardown,
                         ::testing::Values(Teardown::DestroyNow, Teardown::DestroyAtFrameEnd,
                                           Teardown::Deactivate, Teardown::DisableAnimator));

// ----- skinned figure -----

class AnimatorFigure : public AnimatorTest {
 protected:
  AnimatorFigure() {
    GameObject& root = GameObject::Create("brush");
    GameObject& bone = GameObject::Create("bone", &root);
    for (const char* slot : {"tip", "handle"}) {
      GameObject& s = GameObject::Create(slot, &bone);
      for (const char* colour : {"red", "pink", "plain"})
        GameObject::Create(std::string(slot) + "_" + colour, &s);
    }
    figure = &root.AddComponent<SkeletonFigure>();
    figure->AddSlot("handle", "handle_plain");
    figure->AddSkin("red", {{"tip", "tip_red"}, {"handle", "handle_red"}});
    figure->AddSkin("pink", {{"tip", "tip_pink"}});
    auto wave = std::make_shared<AnimationClip>("wave", 1.0f, true);
    wave->AddTrack("bone", TrackProperty::RotationZ, {{0, 0}, {1, 40}});
    figure->animations.push_back(wave);
  }
  std::vector<std::string> ActiveChildren(const char* slot) const {
    std::vector<std::string> on;
    for (auto& c : figure->gameObject().FindChild(std::string("bone/") + slot)->children())
      if (c->activeSelf()) on.push_back(c->name);
    return on;
  }
  SkeletonFigure* figure;
};

TEST_F(AnimatorFigure, SkinSwitchingShowsTheMatchingAttachments) {
  struct Step {
    const char* skin;
    bool setupPose;
    std::vector<std::string> tip, handle;
    const char* skinAfter;
  };
  const Step steps[] = {
      {"red", true, {"tip_red"}, {"handle_red"}, "red"},
      {"pink", true, {"tip_pink"}, {"handle_plain"}, "pink"},  // pink has no handle: the setup one
      {"blue", true, {"tip_pink"}, {"handle_plain"}, "pink"},  // unknown: nothing changes
      {"red",
       false,
       {"tip_red"},
       {"handle_plain"},
       "red"},  // without the setup pose only skin-owned slots follow
  };
  for (const Step& s : steps) {
    figure->SetSkin(s.skin);
    if (s.setupPose) figure->SetSlotsToSetupPose();
    figure->Refresh();
    EXPECT_EQ(ActiveChildren("tip"), s.tip) << s.skin;
    EXPECT_EQ(ActiveChildren("handle"), s.handle) << s.skin;
    EXPECT_EQ(figure->skinName(), s.skinAfter);
  }
  EXPECT_EQ(WarningsAbout("'blue'"), 1);
}

TEST_F(AnimatorFigure, AnimationsPlayOnTracksAndStartingValuesApply) {
  figure->initialSkin = "pink";
  figure->startingAnimation = "wave";
  world.Step(0.25f);
  EXPECT_EQ(figure->skinName(), "pink");
  EXPECT_EQ(ActiveChildren("tip"), (std::vector<std::string>{"tip_pink"}))
      << "applied without an explicit Refresh";
  EXPECT_EQ(figure->CurrentAnimation(0), "wave");
  EXPECT_FLOAT_EQ(figure->gameObject().FindChild("bone")->transform().localEulerAngles.z, 10);

  EXPECT_FALSE(figure->SetAnimation(0, "dance", true));
  EXPECT_FALSE(figure->SetAnimation(SkeletonFigure::kTrackCount, "wave", true));
  EXPECT_EQ(figure->CurrentAnimation(0), "wave");
  figure->ClearTrack(0);
  world.Step(0.25f);
  EXPECT_FLOAT_EQ(figure->gameObject().FindChild("bone")->transform().localEulerAngles.z, 10)
      << "a cleared track holds its pose";
}

}  // namespace
