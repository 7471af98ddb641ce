/*
 * Builds the tweezers, tooth and tongue tools from JSON level entries and plays each one in a
 * simulated level. Every row of the case table runs twice: once played by FollowTargets, with the
 * time to the hand-over, the sounds, the confetti and the music checked, and once ended directly
 * with EndAction as in a resumed level. Both runs must pass the same `finished` look. The looks
 * are functions that get the tool and the world, since the tongue's places have to be converted
 * through the character's rig. Unusable entries are checked in a table of their own.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/render/SpriteRenderer.h"
#include "game/core/LevelConversation.h"
#include "game/tools/mouth/ActionMoveTongue.h"
#include "game/tools/mouth/ActionToothMove.h"
#include "game/tools/mouth/CheckMoveTongue.h"
#include "game/tools/tweezers/ActionMoveZip.h"
#include "game/tools/tweezers/WormZip.h"
#include "tests/content/prefabs/PrefabTestWorld.h"

namespace Tessel::Testing {
namespace {

using Engine::Vector2;
using Engine::Vector3;

// The tweezers' level has worms and a girl's voice.
class TweezersPrefabsWorld : public PrefabTestWorld {
 public:
  // The confetti is stopped first, so that finding it playing after a step means that the step
  // praised the player. The conversation has to be registered before a test calls Enter() on it
  // through the LevelManager.
  TweezersPrefabsWorld() {
    confetti->Stop(true);
    auto& conversation = Engine::GameObject::Create("LevelConversation").AddComponent<LevelConversation>();
    conversation.isHaveWorm = true;
    conversation.typeSex = TypeSex::GIRL;
    LevelManager::Instance()->levelConversation = &conversation;
  }

  // Compares the beginning of the name only, as rfind from position 0 can match nowhere else.
  // `AudioOuch_GIRL` thus accepts whichever of the voice lines starting that way was drawn.
  bool Started(const std::string& clip) const {
    for (const auto& start : output.History())
      if (start.clipName.rfind(clip, 0) == 0) return true;
    return false;
  }
};

// A pulled thing is out of view: gone, or faded out where it stood.
bool InView(const Engine::Animator& worm) {
  // An inactive worm is settled here, before its art is looked up. Fading counts as leaving too,
  // so one look fits both the worms that are hidden at the end and the splinters that stay where
  // they faded.
  if (!worm.gameObject().activeInHierarchy()) return false;
  const auto* art = worm.gameObject().FindChild("Body/Art")->GetComponent<Engine::SpriteRenderer>();
  return art->color.a > 0;
}
const WormZip& Worms(const ActionBase& tool) { return *dynamic_cast<const ActionMoveZip&>(tool).WormZip; }
// The unused world parameter is there to fit TweezersLook, so that the function can stand in the
// table directly.
void NoWormInView(const ActionBase& tool, const TweezersPrefabsWorld&) {
  for (const auto& worm : Worms(tool).wormsSpine) EXPECT_FALSE(InView(*worm));
}
void EveryWormInView(const ActionBase& tool, const TweezersPrefabsWorld&) {
  for (const auto& worm : Worms(tool).wormsSpine) EXPECT_TRUE(InView(*worm));
}

// Null counts as not shown. The tongue's look uses this as well.
bool ToothShown(const Engine::GameObject* object) { return object && object->activeInHierarchy(); }
const ActionToothMove& Tooth(const ActionBase& tool) { return dynamic_cast<const ActionToothMove&>(tool); }

const ActionMoveTongue& Tongue(const ActionBase& tool) { return dynamic_cast<const ActionMoveTongue&>(tool); }
using TweezersLook = std::function<void(const ActionBase&, const TweezersPrefabsWorld&)>;

// How wide the tongue's tip is drawn, in world units.
float TipWidth(const ActionBase& tool) {
  // lossyScale includes the scale of the parents, so the result is the width as drawn, with an
  // entry's `size` already in it.
  const auto* tip = tool.ObjectUpdate->gameObject().FindChild("tongue");
  return tip->transform().lossyScale().x * tip->GetComponent<Engine::SpriteRenderer>()->sprite->WorldSize().x;
}
// The tongue at rest with its tip at `tip`, drawn `width` world units wide.
TweezersLook TongueIn(Vector2 tip, float width) {
  // Captures by value because the look is stored in the table and runs long after the arguments of
  // this function are gone.
  return [=](const ActionBase& tool, const TweezersPrefabsWorld& w) {
    // The entry's points are in art coordinates and the character stands off the world origin, so
    // the tip is converted by the rig before it is compared.
    EXPECT_NEAR(Vector3::Distance(tool.ObjectUpdate->position(), w.rig.WorldPoint(tip)), 0, 1e-3f)
        << "its tip rests on the lower lip";
    EXPECT_NEAR(TipWidth(tool), width, 1e-3f);
    // More than 5 world units to the right of the tip counts as waiting outside the view.
    EXPECT_GT(Tongue(tool).MoveTougeDown->transform().position().x, tool.ObjectUpdate->position().x + 5)
        << "the depressor waits out of view";
  };
}
// The tongue pulled from `mouth` to `tip` and held down there.
TweezersLook TonguePulledAndHeldDown(Vector2 mouth, Vector2 tip, float width) {
  return [=](const ActionBase& tool, const TweezersPrefabsWorld& w) {
    const ActionMoveTongue& tongue = Tongue(tool);
    EXPECT_TRUE(ToothShown(&tool.ObjectUpdate->gameObject())) << "the pulled tongue stays out";
    EXPECT_NEAR(Vector3::Distance(tool.ObjectUpdate->position(), w.rig.WorldPoint(tip)), 0, 1e-3f);
    // The depressor must have arrived at its mark, not merely be on its way when the step hands
    // over.
    EXPECT_NEAR(Vector3::Distance(tongue.MoveTougeDown->transform().position(), tongue.pointDown->position()),
                0, 1e-3f);
    EXPECT_NEAR(TipWidth(tool), width, 1e-3f);
    // The tongue's length, as drawn, reaches from the mouth down to the tip.
    const auto* length = tool.ObjectUpdate->gameObject().FindChild("tongue_body");
    // Drawn height is the world scale times the sprite's own height. It has to match the distance
    // from mouth to tip: 160 art units for the ordinary row, from 660 to 820, and 370 for the
    // close-up, from 500 to 870.
    EXPECT_NEAR(length->transform().lossyScale().y *
                    length->GetComponent<Engine::SpriteRenderer>()->sprite->WorldSize().y,
                Vector3::Distance(w.rig.WorldPoint(mouth), w.rig.WorldPoint(tip)), 1e-3f);
  };
}
// The close-up with size 3 expects three times this, 2.7. The resting tip scales the same way: 690
// is 30 below the mouth at 660, and 590 is 90 below the mouth at 500.
constexpr float kTipWidth = 0.9f;  // tongue.svg is 90 units wide

// The resume test uses just the field, level, entry and `finished`; timing, sounds, praise and
// music are checked only when the step is played.
struct TweezersCase {
  const char* name;
  const char* field;
  TypeLevel level;
  int step;  // where the level type's script plays this tool
  const char* entry;
  // The bounds enclose the sum of the movements: 1 + 1.5 = 2.5 s lies within 2.4 to 2.7 for the
  // tweezers, and 0.5 + 0.8 = 1.3 s within 1.25 to 1.4 for the tongue.
  double handOverAfter[2];          // seconds from the goal reached to the hand-over, least and most
  std::vector<const char*> sounds;  // clips the step starts (a prefix for a drawn voice line)
  bool praise;
  bool wormMusicFades;
  TweezersLook before;
  TweezersLook finished;  // after play, and in a level resumed past the step
};
void PrintTo(const TweezersCase& c, std::ostream* os) { *os << c.name; }

// The tweezers fly 1 s and the last pull-out lasts 1.5 s; the tongue snaps in 0.5 s and the
// depressor slides in 0.8 s; the tooth goes in at once.
const std::vector<TweezersCase> kTweezersCases{
    {"Worms",
     "actionMoveZip",
     TypeLevel::STRIKER,
     3,
     R"({"points": [[380, 330], [620, 360], [560, 600]], "distanceCheck": 0.4})",
     {2.4, 2.7},
     {"AudioUhOh_GIRL", "AudioZipBee", "AudioOuch_GIRL"},
     false,
     true,
     EveryWormInView,
     NoWormInView},
    {"SplintersLeftWhereTheyFade",
     "actionMoveZip",
     TypeLevel::PLAYMAKER,
     8,
     R"({"points": [[400, 620], [600, 620]], "layers": ["splinter"], "extra": {"isHideEnd": false}})",
     {2.4, 2.7},
     {"AudioZipBee"},
     false,
     true,
     EveryWormInView,
     NoWormInView},
    {"Tooth",
     "actionToothMove",
     TypeLevel::WITCH,
     6,
     R"({"points": [[488, 630]], "distanceCheck": 0.3})",
     {1.0 / 60, 1.5 / 60},
     {"AudioMoney"},
     true,
     false,
     [](const ActionBase& tool, const TweezersPrefabsWorld&) {
       // The broken tooth has to be there at first, so that its absence in the finished look is
       // the work of the step.
       EXPECT_TRUE(ToothShown(Tooth(tool).oldTooth.Get()));
     },
     [](const ActionBase& tool, const TweezersPrefabsWorld&) {
       EXPECT_FALSE(ToothShown(Tooth(tool).oldTooth.Get()));
     }},
    {"Tongue",
     "actionMoveTongue",
     TypeLevel::MOUTH,
     1,
     R"({"points": [[500, 820]], "distanceCheck": 0.4})",
     {1.25, 1.4},
     {"AudioKeoLuoi"},
     false,
     false,
     TongueIn({500, 690}, kTipWidth),
     TonguePulledAndHeldDown({500, 660}, {500, 820}, kTipWidth)},
    // A mouth filling the view: the tongue is drawn three times as large, and still reaches from
    // the mouth to the mark.
    {"TongueOfAMouthCloseUp",
     "actionMoveTongue",
     TypeLevel::MOUTH,
     1,
     R"({"points": [[500, 870]], "distanceCheck": 0.4, "extra": {"mouth": [[500, 500]], "size": 3}})",
     {1.25, 1.4},
     {"AudioKeoLuoi"},
     false,
     false,
     TongueIn({500, 590}, 3 * kTipWidth),
     TonguePulledAndHeldDown({500, 500}, {500, 870}, 3 * kTipWidth)},
};

class TweezersPrefabsTest : public TweezersPrefabsWorld,
                            public ::testing::WithParamInterface<TweezersCase> {};

TEST_P(TweezersPrefabsTest, APointerFollowingItsTargetsPlaysTheStepToItsEnd) {
  const TweezersCase& c = GetParam();
  controller->typeLevel = c.level;
  ActionBase& tool = Build(c.field, c.entry);
  // Runs between building and entering, so it sees the tool as the prefab left it.
  c.before(tool, *this);
  LevelManager::Instance()->levelConversation->Enter();
  // NextEnter moves on by one, so starting one below makes `step` the current one. The assertion
  // after it matters, because FollowTargets reads a different number as a finished step.
  controller->numNow = c.step - 1;
  controller->NextEnter();
  ASSERT_EQ(controller->numNow, c.step);
  EXPECT_FALSE(tool.IsGoalReached());

  const double handOver = FollowTargets(tool, c.step, 30);
  ASSERT_EQ(controller->numNow, c.step + 1) << "the step did not end";
  // FollowTargets returns -1 when the goal or the hand-over was not seen; this stops the test
  // before that value is compared with the bounds.
  ASSERT_GE(handOver, 0);
  EXPECT_GE(handOver, c.handOverAfter[0]);
  EXPECT_LE(handOver, c.handOverAfter[1]);
  for (const char* clip : c.sounds) EXPECT_TRUE(Started(clip)) << clip;
  // Checked right at the hand-over, before the extra time below runs.
  EXPECT_EQ(confetti->isPlaying(), c.praise);
  c.finished(tool, *this);

  EXPECT_EQ(music->isPlaying(), true) << "the fade takes a second";
  // Slightly longer than the one-second fade, so the music has stopped if it was fading and plays
  // on if it was not. The same wait would also reveal a second advance of the level.
  Run(1.1);
  EXPECT_EQ(music->isPlaying(), !c.wormMusicFades);
  EXPECT_EQ(controller->numNow, c.step + 1) << "the level advanced once";
}

// The step is never entered, so EndAction has to set up the final look on a freshly built tool.
TEST_P(TweezersPrefabsTest, AResumedLevelShowsTheStepDone) {
  const TweezersCase& c = GetParam();
  controller->typeLevel = c.level;
  ActionBase& tool = Build(c.field, c.entry);
  tool.EndAction();
  Run(frame);  // the frame drawn first
  c.finished(tool, *this);
}

// Row names end up in the test names, so they need to be unique and consist of letters and digits.
INSTANTIATE_TEST_SUITE_P(Kinds, TweezersPrefabsTest, ::testing::ValuesIn(kTweezersCases),
                         [](const auto& info) { return std::string(info.param.name); });

class TweezersPrefabsBadEntryTest : public TweezersPrefabsWorld,
                                    public ::testing::WithParamInterface<PrefabBadEntry> {};

// Passes only if the error names both the field and the fault, so an entry refused for another
// reason does not count.
TEST_P(TweezersPrefabsBadEntryTest, UnusableEntryIsAClearErrorNamingTheField) {
  const PrefabBadEntry& c = GetParam();
  ExpectRefused(c.field, c.entry, c.fault);
}

// Each row breaks one rule. Pulled art may be one layer for all points or one for each, so 2
// layers for 3 points fit neither; the tongue takes exactly one mark and at most one mouth; and
// size 0 is the limit that is itself refused.
INSTANTIATE_TEST_SUITE_P(
    Entries, TweezersPrefabsBadEntryTest,
    ::testing::Values(
        PrefabBadEntry{"TweezersWithoutWorms", "actionMoveZip", "{}", "at least one point"},
        PrefabBadEntry{"PulledArtNeitherOneNorPerPoint", "actionMoveZip",
                       R"({"points": [[400, 300], [500, 300], [600, 300]], "layers": ["worm", "splinter"]})",
                       "one per point; has 2 layers for 3 points"},
        PrefabBadEntry{"HideEndNotAFlag", "actionMoveZip",
                       R"({"points": [[400, 300]], "extra": {"isHideEnd": "yes"}})",
                       "'isHideEnd' is true or false"},
        PrefabBadEntry{"ToothWithoutGap", "actionToothMove", "{}", "at least one point"},
        PrefabBadEntry{"TwoBrokenTeeth", "actionToothMove",
                       R"({"points": [[488, 630]], "layers": ["tooth_broken", "tooth_broken"]})",
                       "at most 1"},
        PrefabBadEntry{"TongueWithoutMark", "actionMoveTongue", "{}", "one point in 'points'"},
        PrefabBadEntry{"TongueWithTwoMarks", "actionMoveTongue", R"({"points": [[500, 800], [500, 820]]})",
                       "one point in 'points'"},
        PrefabBadEntry{"TwoMouths", "actionMoveTongue",
                       R"({"points": [[500, 800]], "extra": {"mouth": [[500, 660], [500, 670]]}})",
                       "'mouth' is one point"},
        PrefabBadEntry{"TongueOfNoSize", "actionMoveTongue",
                       R"({"points": [[500, 800]], "extra": {"size": 0}})", "'size' must be above 0"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace Tessel::Testing
