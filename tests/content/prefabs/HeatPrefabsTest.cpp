/*
 * Plays the ice pack, torch and lighter steps in a built level with a simulated finger, checking
 * what vanishes, what is heard and that the level moves on once. A builder in the fixture sets the
 * level type and builds the tool from JSON; the step is then entered through the controller, and
 * the finger either follows the tool's targets or is pressed, held and lifted by hand. Controller,
 * input, sound and music belong to the shared world, so the level type has to be set before a step
 * is entered. A second suite feeds in entries that must be refused.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "content/levels/prefabs/common/ToolObject.h"
#include "engine/render/SpriteRenderer.h"
#include "game/tools/common/ExitSlide.h"
#include "game/tools/common/TreatmentSpots.h"
#include "game/tools/heat/ActionFireWarm.h"
#include "game/tools/heat/ActionIcePack.h"
#include "game/tools/heat/ActionZippoLeech.h"
#include "game/tools/heat/IcePackManager.h"
#include "game/tools/heat/LeechManager.h"
#include "tests/content/prefabs/PrefabTestWorld.h"

namespace Tessel::Testing {
namespace {

// Three swellings; the first two lie close enough for one touch of the pack to take both.
constexpr const char* kSwellings =
    R"({"points": [[380, 600], [400, 610], [640, 560]], "distanceCheck": 0.4})";
constexpr int kIcePackStep = 2;  // PINK_HAIR's ice pack
constexpr int kFireStep = 1;     // ICE_QUEEN's torch
constexpr int kLighterStep = 1;  // ASIAN's lighter
// Three leeches; the first two lie close enough for the flame to take both at once.
constexpr const char* kLeeches = R"({"points": [[380, 600], [400, 610], [640, 560]], "distanceCheck": 0.4})";

class HeatPrefabsTest : public PrefabTestWorld {
 protected:
  // The level type is set along with the build because the step constants above hold for one level
  // type each: step 2 is the ice pack's under PINK_HAIR. The cast to a reference throws
  // std::bad_cast if the prefab yields another kind of action, so a wrong tool ends the test at
  // once.
  ActionIcePack& IcePack(const char* entry = kSwellings) {
    controller->typeLevel = TypeLevel::PINK_HAIR;
    return dynamic_cast<ActionIcePack&>(Build("actionIcePack", entry));
  }
  // Sets the number one below the wanted step and lets NextEnter do the move, so the step starts
  // by the level's own path instead of by assignment. For step 2, numNow goes 1, then 2. It
  // returns void because ASSERT_EQ needs that.
  void EnterStep(int step) {
    controller->numNow = step - 1;
    controller->NextEnter();
    ASSERT_EQ(controller->numNow, step);
  }
  ActionFireWarm& Torch(const char* entry = "{}") {
    controller->typeLevel = TypeLevel::ICE_QUEEN;
    return dynamic_cast<ActionFireWarm&>(Build("actionFireWarm", entry));
  }
  ActionZippoLeech& Lighter(const char* entry = kLeeches) {
    controller->typeLevel = TypeLevel::ASIAN;
    return dynamic_cast<ActionZippoLeech&>(Build("actionZippoLeech", entry));
  }
  // Counts how often the clip was started over the whole test, not whether it sounds now; the
  // comparison adds 1 or 0 per entry. A sound that stops and starts again therefore counts twice,
  // which the lighter test relies on.
  int Voices(const std::string& clip) const {
    int n = 0;
    for (const auto& voice : output.History()) n += voice.clipName == clip;
    return n;
  }
  bool Heard(const std::string& clip) const { return Voices(clip) > 0; }
  // Asks for activeInHierarchy, so a leech also counts as gone when a parent of it has been
  // switched off.
  static int LeechesShown(const LeechManager& manager) {
    int shown = 0;
    for (const auto& leech : manager.CreateBots) shown += leech->gameObject().activeInHierarchy();
    return shown;
  }
  // Enters the step and waits until the tool takes touch.
  void EnterAndWait(const ActionBase& tool, int step) {
    EnterStep(step);
    // Framing and the tool's entrance run one after the other before touch is taken; the extra 0.1
    // s keeps the check off the very frame on which the entrance ends.
    Run(ActionBase::kFramingSeconds + Content::ToolObject::kEntranceSeconds + 0.1f);
    ASSERT_TRUE(tool.isStartUpdate);
  }
  // Keeps the finger where it is, down or up, for `seconds`.
  void Hold(double seconds) {
    // Half a frame is taken off the limit so that rounding in the summed t can't add or drop a
    // pass. With a frame of 0.1 and 0.5 seconds the limit is 0.45, so t = 0 to 0.4 gives exactly
    // five passes.
    for (double t = 0; t < seconds - frame / 2; t += frame) {
      // A Move to the same place is queued for each frame, so the input keeps reporting a finger
      // that stands still.
      world->input.Queue(Engine::Input::PointerKind::Move, world->input.position);
      Run(frame);
    }
  }
  static int SwellingsShown(const IcePackManager& manager) {
    int shown = 0;
    for (const auto& swelling : manager.spriteBotox) shown += swelling->gameObject().activeInHierarchy();
    return shown;
  }
};

TEST_F(HeatPrefabsTest, IcePackFollowingItsTargetsTakesDownEverySwellingAndHandsOverOnce) {
  ActionIcePack& pack = IcePack();
  const IcePackManager& manager = *pack.IcePackManager;
  ASSERT_EQ(manager.spriteBotox.size(), 3u);
  EXPECT_EQ(SwellingsShown(manager), 3);
  EnterStep(kIcePackStep);

  // A result below 0 would mean that the step never handed over.
  EXPECT_GE(FollowTargets(pack, kIcePackStep, 30), 0) << "the step reached its goal and handed over";
  EXPECT_EQ(controller->numNow, kIcePackStep + 1);
  EXPECT_EQ(SwellingsShown(manager), 0);
  EXPECT_TRUE(pack.PendingTargets().empty());
  EXPECT_FALSE(pack.isStartUpdate);
  EXPECT_FALSE(ToolPlaying()) << "the pack's hum stops with the step";
  // The level already stands at step 3 here. Running through the exit slide's delay and length
  // gives a second handover the time to show up as a higher number.
  Run(ExitSlide::kDelay + ExitSlide::kSeconds);
  EXPECT_EQ(controller->numNow, kIcePackStep + 1) << "the level went on once";
}

TEST_F(HeatPrefabsTest, IcePackTakesEverySwellingInReachAtOnceAndHumsOnlyWhileHeld) {
  ActionIcePack& pack = IcePack();
  IcePackManager& manager = *pack.IcePackManager;
  EnterStep(kIcePackStep);
  Run(ActionBase::kFramingSeconds + Content::ToolObject::kEntranceSeconds + 0.1f);
  ASSERT_TRUE(pack.isStartUpdate);

  Press(pack);
  EXPECT_TRUE(ToolPlaying()) << "it hums while held";
  // The reach check is called directly at the first point, so the result doesn't depend on the
  // finger's path. In the entry's units the second point is about 22 away and the third about 263,
  // hence two taken and one left.
  manager.CheckObject(manager.pointsCheck[0]->position());
  EXPECT_EQ(manager.isCheckDone, (std::vector<bool>{true, true, false})) << "both close swellings taken";
  EXPECT_EQ(pack.PendingTargets().size(), 1u);
  Lift();
  EXPECT_FALSE(ToolPlaying()) << "and is quiet when let go";
  // The touch marks swellings as done at once, but they leave the screen by fading, so the count
  // and the pictures are looked at after the fade.
  Run(TreatmentSpots::kFadeSeconds + 0.1f);
  EXPECT_EQ(manager.intCheck, 2);
  EXPECT_EQ(SwellingsShown(manager), 1);
  EXPECT_FALSE(pack.IsGoalReached());
  EXPECT_EQ(controller->numNow, kIcePackStep);
}

TEST_F(HeatPrefabsTest, TorchFollowingItsTargetsMeltsTheIceAndHandsOverOnce) {
  ActionFireWarm& torch = Torch();
  // Asserted, not expected, because the ice is dereferenced below. The empty default entry is
  // enough for the torch to have its ice.
  ASSERT_TRUE(torch.spriteIce);
  EnterStep(kFireStep);
  EXPECT_GE(FollowTargets(torch, kFireStep, 30), 0) << "the step reached its goal and handed over";
  EXPECT_FALSE(torch.spriteIce->gameObject().activeInHierarchy());
  EXPECT_TRUE(torch.PendingTargets().empty());
  EXPECT_FALSE(ToolPlaying()) << "the roar stops with the step";
  Run(ExitSlide::kDelay + ExitSlide::kSeconds);
  EXPECT_EQ(controller->numNow, kFireStep + 1) << "the level went on once";
}

// Alpha after each hold; the thaw runs only while the finger is down, from where it stopped.
TEST_F(HeatPrefabsTest, IceThawsOnlyWhileTheFlameIsHeldAndTurnsPureWhite) {
  // At the default rate of 0.25 alpha per second this allows about 0.08 s of difference in timing,
  // since press and lift may take frames of their own.
  constexpr float kTolerance = 0.02f;
  ActionFireWarm& torch = Torch();
  Engine::SpriteRenderer& ice = *torch.spriteIce;
  EXPECT_LT(ice.color.r, 1) << "frozen, it has a cold tint";
  EnterAndWait(torch, kFireStep);

  Press(torch);
  Hold(1);
  EXPECT_NEAR(ice.color.a, 0.75f, kTolerance) << "a quarter thawed per second at the default rate";
  EXPECT_EQ(ice.color.r, 1);
  EXPECT_EQ(ice.color.g, 1);
  EXPECT_EQ(ice.color.b, 1) << "thawing ice is pure white with its alpha";
  EXPECT_TRUE(ToolPlaying());
  Lift();
  // Read after the lift, so that frames spent on lifting are already in it. The comparison below
  // is exact: with the finger up, even queued moves must leave the alpha untouched.
  const float paused = ice.color.a;
  Hold(2);
  EXPECT_EQ(ice.color.a, paused) << "lifting the finger pauses the thaw";
  EXPECT_FALSE(ToolPlaying());

  Press(torch);
  Hold(2.5);
  // 0.75 less 2.5 s at 0.25 per second is 0.125. A thaw that began anew at each press would show
  // 0.375 here.
  EXPECT_NEAR(ice.color.a, 0.125f, kTolerance) << "it goes on from the alpha it had";
  EXPECT_EQ(controller->numNow, kFireStep);
  // The 0.125 left needs 0.5 s more, so 0.6 s is enough to finish the ice while the finger is
  // still down.
  Hold(0.6);
  EXPECT_FALSE(ice.gameObject().activeInHierarchy()) << "gone after 4 s of holding in all";
  EXPECT_FALSE(torch.isStartUpdate);
  Lift();
  Run(ExitSlide::kDelay + ExitSlide::kSeconds + 0.1f);
  EXPECT_EQ(controller->numNow, kFireStep + 1);
}

TEST_F(HeatPrefabsTest, ASetThawRateIsUsed) {
  ActionFireWarm& torch = Torch(R"({"extra": {"speedFire": 1}})");
  EnterAndWait(torch, kFireStep);
  Press(torch);
  Hold(0.5);
  // At 1 alpha per second half the ice is gone after 0.5 s. The tolerance is wider than at the
  // default rate because each stray frame costs four times as much alpha.
  EXPECT_NEAR(torch.spriteIce->color.a, 0.5f, 0.03f);
}

TEST_F(HeatPrefabsTest, LighterFollowingItsTargetsBurnsOffEveryLeechAndFadesTheWormMusic) {
  ActionZippoLeech& lighter = Lighter();
  // The music has to be started first, or the check at the end that none is playing would pass
  // without any fade.
  sound->PlayBGWorm();
  EnterStep(kLighterStep);
  EXPECT_GE(FollowTargets(lighter, kLighterStep, 30), 0) << "the step reached its goal and handed over";
  EXPECT_EQ(LeechesShown(*lighter.leechManager), 0);
  EXPECT_FALSE(ToolPlaying());
  Run(ExitSlide::kDelay + ExitSlide::kSeconds);
  EXPECT_EQ(controller->numNow, kLighterStep + 1) << "the level went on once";
  EXPECT_FALSE(music->isPlaying()) << "the worm music faded out with the leeches";
  EXPECT_TRUE(Heard("AudioZippoOpen")) << "the lid clicks open as it slides in";
}

TEST_F(HeatPrefabsTest, LighterTakesEveryLeechInReachAndItsSoundPausesAsEachDrops) {
  ActionZippoLeech& lighter = Lighter();
  LeechManager& manager = *lighter.leechManager;
  EnterAndWait(lighter, kLighterStep);
  // The flame is looked up by its name under the moving tool and judged by its own switch, so the
  // answer doesn't depend on whether the tool itself is shown.
  const Engine::GameObject& flame = lighter.ObjectUpdate->Find("Flame")->gameObject();
  EXPECT_FALSE(flame.activeSelf()) << "no flame before the finger is down";

  Press(lighter);
  Hold(0.2);
  EXPECT_TRUE(ToolPlaying()) << "it burns while held";
  EXPECT_TRUE(flame.activeSelf());
  manager.CheckFullPoints(manager.CreateBots[0]->transform().position());
  EXPECT_EQ(manager.isCheckDone, (std::vector<bool>{true, true, false})) << "both close leeches hit";
  EXPECT_EQ(lighter.PendingTargets().size(), 1u);
  // The finger stays down: the sound stops as the drops end and starts afresh on a held frame.
  const int burns = Voices("AudioFire");
  EXPECT_EQ(burns, 1);
  Hold(1);
  EXPECT_EQ(manager.intCheck, 2);
  EXPECT_FALSE(manager.isFullDone);
  // Both leeches were hit by the same call, yet the sound restarts once, not once per leech: the
  // count goes from 1 to 2.
  EXPECT_EQ(Voices("AudioFire"), burns + 1) << "the dropped leeches stopped the flame's sound once";
  EXPECT_TRUE(ToolPlaying()) << "and the finger held brought it back";
  Lift();
  Hold(0.2);
  EXPECT_FALSE(ToolPlaying());
  EXPECT_FALSE(flame.activeSelf()) << "the flame goes out when let go";
  EXPECT_EQ(controller->numNow, kLighterStep);
}

// No step is entered and no finger used: EndAction alone has to bring each tool's finished look,
// as when a saved level resumes beyond these steps.
TEST_F(HeatPrefabsTest, ResumedPastTheStepsTheirResultIsInPlace) {
  ActionIcePack& pack = IcePack();
  pack.EndAction();
  EXPECT_EQ(SwellingsShown(*pack.IcePackManager), 0);
  ActionFireWarm& torch = Torch();
  torch.EndAction();
  EXPECT_FALSE(torch.spriteIce->gameObject().activeInHierarchy()) << "no ice left";
  sound->PlayBGWorm();
  Run(1.1);
  ActionZippoLeech& lighter = Lighter();
  lighter.EndAction();
  EXPECT_EQ(LeechesShown(*lighter.leechManager), 0);
  // The music is given 1.1 s to fade after EndAction instead of being expected to be silent at
  // once.
  Run(1.1);
  EXPECT_FALSE(music->isPlaying()) << "no worm music past the leeches";
}

// TEST_P needs a fixture with a parameter, so the refusals have a class of their own beside the
// one for play.
class HeatPrefabsBadEntryTest : public PrefabTestWorld,
                                public ::testing::WithParamInterface<PrefabBadEntry> {};

TEST_P(HeatPrefabsBadEntryTest, UnusableEntryIsAClearErrorNamingTheField) {
  const PrefabBadEntry& c = GetParam();
  ExpectRefused(c.field, c.entry, c.fault);
}

// Every entry breaks one rule, such as three points with two pictures, or a thaw speed of 0, at
// which the alpha would stay at 1 and the step could never end. The first field becomes part of
// the test's name, so it must be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Entries, HeatPrefabsBadEntryTest,
    ::testing::Values(
        PrefabBadEntry{"IcePackWithoutSwellings", "actionIcePack", "{}", "at least one point"},
        PrefabBadEntry{"IcePackPicturesNotPerPoint", "actionIcePack",
                       R"({"points": [[1, 1], [2, 2], [3, 3]], "layers": ["swelling", "swelling"]})",
                       "one per point"},
        PrefabBadEntry{"LighterWithoutLeeches", "actionZippoLeech", "{}", "at least one point"},
        PrefabBadEntry{"LighterUnknownEnterEvent", "actionZippoLeech",
                       R"({"points": [[1, 1]], "extra": {"enterEvents": ["Hiss"]}})", "Hiss"},
        PrefabBadEntry{"TwoIceLayers", "actionFireWarm", R"({"layers": ["ice_layer", "ice_layer"]})",
                       "needs 1 character layer(s) in 'layers', has 2"},
        PrefabBadEntry{"IceThatNeverThaws", "actionFireWarm", R"({"extra": {"speedFire": 0}})",
                       "extra 'speedFire' must be more than 0"}),
    [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace Tessel::Testing
