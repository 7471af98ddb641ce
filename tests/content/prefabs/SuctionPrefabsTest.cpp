/*
 * Builds the suction, poking and waxing tools from JSON level entries and plays them in a
 * simulated level. Two parameterized tests share one table: one plays a step through with
 * FollowTargets, the other calls EndAction as a resumed level would, and both must end in the same
 * `finished` look. The remaining play tests steer by hand: Enter brings the step to the point of
 * taking touch, PressAt puts the finger down, and TipTo moves it on from the shared `finger`
 * position. A last table lists entries that the prefabs must refuse.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/render/SpriteRenderer.h"
#include "game/core/LevelConversation.h"
#include "game/tools/suction/ActionPokeDirt.h"
#include "game/tools/suction/ActionSuck.h"
#include "game/tools/suction/ActionWax.h"
#include "game/tools/suction/CheckItemPoke.h"
#include "game/tools/suction/CheckSuck.h"
#include "game/tools/suction/CheckWax.h"
#include "tests/content/prefabs/PrefabTestWorld.h"

namespace Tessel::Testing {
namespace {

using Engine::Vector2;
using Engine::Vector3;

// Serves both as the fixture of the hand-steered tests and as the base of the parameterized ones.
// PressAt has to come before TipTo, because TipTo only queues moves and starts from the `finger`
// that PressAt set.
class SuctionPrefabsWorld : public PrefabTestWorld {
 public:
  // The conversation is registered with the LevelManager here because the tests call Enter() on it
  // through that instance before they enter a step.
  SuctionPrefabsWorld() {
    confetti->Stop(true);
    auto& conversation = Engine::GameObject::Create("LevelConversation").AddComponent<LevelConversation>();
    conversation.typeSex = TypeSex::GIRL;
    LevelManager::Instance()->levelConversation = &conversation;
  }

  // Builds the entry and enters it as step `step` of `level`, until it takes touch.
  ActionBase& Enter(TypeLevel level, int step, const std::string& field, const std::string& entry) {
    controller->typeLevel = level;
    ActionBase& tool = Build(field, entry);
    LevelManager::Instance()->levelConversation->Enter();
    // One below the wanted step, because NextEnter moves the number on: for step 7 it is set to 6
    // and becomes 7.
    controller->numNow = step - 1;
    controller->NextEnter();
    // Gives up after 300 frames and returns the tool even if it takes no touch yet, so a caller
    // that depends on touch asserts isStartUpdate itself.
    for (int i = 0; i < 300 && !tool.isStartUpdate; ++i) Run(frame);
    return tool;
  }
  // With the finger down, steers the working point onto `at` as a player would, a little a frame.
  void TipTo(const ActionBase& tool, Vector3 at) {
    // Far away the finger moves 0.25 a frame; closer than 0.5 it moves half the remaining way, for
    // example 0.2 at a distance of 0.4. Where the working point moves twice as far as the finger,
    // a half step lands on the goal, while a full step would overshoot by the same distance again
    // and again.
    constexpr float kStride = 0.25f;
    for (int i = 0; i < 300; ++i) {
      const Vector3 miss = at - tool.tranformCheck->position();
      // Measured in x and y only, so a difference in depth cannot keep the loop from ending.
      const float length = Vector2::Distance({miss.x, miss.y}, {0, 0});
      if (length <= 0.01f) return;
      // Half steps: near the screen edge the working point moves twice as far as the finger.
      finger = finger + miss * std::min(0.5f, kStride / length);
      world->input.Queue(Engine::Input::PointerKind::Move, Screen(finger));
      Run(frame);
    }
    // Reached after 300 frames without arriving. The failure is not fatal, so the calling test
    // goes on with its own checks.
    ADD_FAILURE() << "the working point did not reach its place";
  }
  // `finger` is set to the tool's own position, not to the working point; TipTo then corrects for
  // the offset between the two.
  void PressAt(const ActionBase& tool) {
    finger = tool.ObjectUpdate->position();
    Press(tool);
  }
  // Searches the history instead of what plays now, so a clip that has already ended still counts.
  // The name must match exactly.
  bool Started(const std::string& clip) const {
    for (const auto& start : output.History())
      if (start.clipName == clip) return true;
    return false;
  }

  Vector3 finger;  // where the finger is, in the world
};

// Null counts as not shown, so callers can pass a `.Get()` result without testing it first.
bool PieceShown(const Engine::GameObject* object) { return object && object->activeInHierarchy(); }
// A piece is in view while it is shown and not faded out.
bool InView(const Engine::Transform* piece) {
  // A missing piece, or one without a sprite, counts as out of view. A half-faded piece is still
  // in view; its alpha has to come down to 0.
  if (!piece || !PieceShown(&piece->gameObject())) return false;
  const auto* sprite = piece->gameObject().GetComponentInChildren<Engine::SpriteRenderer>();
  return sprite && sprite->color.a > 0;
}

// The reference casts in these accessors throw std::bad_cast when the tool is of another kind,
// which fails the test at once.
const CheckSuck& Bits(const ActionBase& tool) { return *dynamic_cast<const ActionSuck&>(tool).checkSuck; }
const CheckItemPoke& Spot(const ActionBase& tool) {
  return *dynamic_cast<const ActionPokeDirt&>(tool).checkItemPoke;
}
const ActionWax& Wax(const ActionBase& tool) { return dynamic_cast<const ActionWax&>(tool); }

// Pointer casts give null for a tool of another kind, so its branch is skipped. A new kind of tool
// needs a branch here: without one its list is empty, CountInView returns 0, and a check for
// nothing in view passes without looking at a piece.
std::vector<const Engine::Transform*> PiecesOf(const ActionBase& tool) {
  std::vector<const Engine::Transform*> pieces;
  if (auto* suck = dynamic_cast<const ActionSuck*>(&tool))
    for (const auto& bit : suck->checkSuck->CreateBots) pieces.push_back(bit.Get());
  if (auto* poke = dynamic_cast<const ActionPokeDirt*>(&tool))
    for (const auto& piece : poke->checkItemPoke->CreateBots) pieces.push_back(&piece->transform());
  if (auto* wax = dynamic_cast<const ActionWax*>(&tool))
    for (const auto& strip : wax->checkWaxs->CreateBots) pieces.push_back(&strip->transform());
  return pieces;
}
int CountInView(const ActionBase& tool) {
  int n = 0;
  for (const Engine::Transform* piece : PiecesOf(tool)) n += InView(piece);
  return n;
}

using SuctionLook = std::function<void(const ActionBase&)>;

// The play test reads the whole row; the resume test needs just the field, level, entry and
// `finished`.
struct SuctionCase {
  const char* name;
  const char* field;
  TypeLevel level;
  int step;  // where the level type's script plays this tool
  const char* entry;
  std::vector<const char*> sounds;  // clips the step starts
  SuctionLook before;               // as built, before the step enters
  SuctionLook finished;             // after play, and in a level resumed past the step
};
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of the
// struct. A failing case is then printed by its name.
void PrintTo(const SuctionCase& c, std::ostream* os) { *os << c.name; }

// A named function and not a lambda in the table, because the hand-steered wax test ends with the
// same look.
void WaxTakenOff(const ActionBase& tool) {
  EXPECT_EQ(CountInView(tool), 0);
  for (const auto& hair : Wax(tool).ObjObjectOff)
    EXPECT_FALSE(PieceShown(hair.Get())) << "the waxed hair is gone";
  EXPECT_FALSE(PieceShown(Wax(tool).Tut.Get())) << "no hint is left";
}

// The counts follow from the entries: three points make three bits for the suction, while the
// poker has a single point and takes its three pieces from `extra`. The wax row lists no sounds,
// so the clip check passes over it.
const std::vector<SuctionCase> kSuctionCases{
    {"Suction",
     "actionSuck",
     TypeLevel::MOUTH,
     2,
     R"({"points": [[430, 640], [570, 650], [500, 700]], "distanceCheck": 0.4})",
     {"AudioHut"},
     [](const ActionBase& tool) { EXPECT_EQ(CountInView(tool), 3); },
     [](const ActionBase& tool) { EXPECT_EQ(CountInView(tool), 0); }},
    {"Poker",
     "actionPokeDirt",
     TypeLevel::EAR,
     7,
     R"({"points": [[520, 500]], "extra": {"pieces": 3}})",
     {"AudioCutMong"},
     [](const ActionBase& tool) { EXPECT_EQ(CountInView(tool), 3); },
     [](const ActionBase& tool) { EXPECT_EQ(CountInView(tool), 0); }},
    {"Wax",
     "actionWax",
     TypeLevel::EYE_FACE,
     3,
     R"({"points": [[400, 420], [600, 420]], "layers": ["eyebrows"], "distanceCheck": 0.3})",
     {},
     [](const ActionBase& tool) {
       EXPECT_FALSE(PieceShown(Wax(tool).NewWax.Get())) << "the strips are laid on when the step enters";
       // The hair has to be visible at first, otherwise finding it gone in WaxTakenOff would prove
       // nothing.
       for (const auto& hair : Wax(tool).ObjObjectOff) EXPECT_TRUE(PieceShown(hair.Get()));
     },
     WaxTakenOff},
};

// WithParamInterface adds just the parameter; the world is already a test fixture, and
// TestWithParam would bring in a second Test base.
class SuctionPrefabsTest : public SuctionPrefabsWorld, public ::testing::WithParamInterface<SuctionCase> {};

TEST_P(SuctionPrefabsTest, APointerFollowingItsTargetsPlaysTheStepToItsEnd) {
  const SuctionCase& c = GetParam();
  controller->typeLevel = c.level;
  ActionBase& tool = Build(c.field, c.entry);
  // Has to run before the step is entered, since entering already changes the look: the wax strips
  // are laid on then.
  c.before(tool);
  LevelManager::Instance()->levelConversation->Enter();
  controller->numNow = c.step - 1;
  controller->NextEnter();
  // FollowTargets takes a step number other than `step` as the hand-over, so a wrong start would
  // look like a step that ended at once.
  ASSERT_EQ(controller->numNow, c.step);
  EXPECT_FALSE(tool.IsGoalReached());

  const double handOver = FollowTargets(tool, c.step, 30);
  ASSERT_EQ(controller->numNow, c.step + 1) << "the step did not end";
  // The exit slide waits 0.5 s and takes 1 s.
  EXPECT_NEAR(handOver, 1.5, 0.1);
  for (const char* clip : c.sounds) EXPECT_TRUE(Started(clip)) << clip;
  EXPECT_FALSE(ToolPlaying()) << "the tool's loop stops with the step";
  c.finished(tool);
  // One more second gives a second, unwanted advance the time to show up.
  Run(1);
  EXPECT_EQ(controller->numNow, c.step + 1) << "the level advanced once";
}

// The step is never entered here: EndAction alone has to produce the look that playing leaves
// behind. One frame runs before the look is checked.
TEST_P(SuctionPrefabsTest, AResumedLevelShowsTheStepDone) {
  const SuctionCase& c = GetParam();
  controller->typeLevel = c.level;
  ActionBase& tool = Build(c.field, c.entry);
  tool.EndAction();
  Run(frame);
  c.finished(tool);
}

// The row names become part of the test names, so they must be unique and made of letters and
// digits.
INSTANTIATE_TEST_SUITE_P(Kinds, SuctionPrefabsTest, ::testing::ValuesIn(kSuctionCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SuctionPrefabsWorld, ACaughtBitStopsInMidAirWhileTheFingerIsUp) {
  // The radius is 3 and the tip stops 2.8 below the bit, so the bit is caught but still has a long
  // flight ahead. That leaves time to lift the finger while it is under way.
  ActionBase& tool =
      Enter(TypeLevel::MOUTH, 2, "actionSuck", R"({"points": [[500, 640]], "distanceCheck": 3})");
  ASSERT_TRUE(tool.isStartUpdate);
  const Engine::Transform& bit = *Bits(tool).CreateBots[0];
  // A copy taken before the touch; aiming at the live position would chase the bit as it flies.
  const Vector3 start = bit.position();
  PressAt(tool);
  TipTo(tool, start + Vector3{0, -2.8f, 0});
  ASSERT_TRUE(Bits(tool).IsHit(0)) << "caught within the radius";
  Lift();
  const Vector3 hanging = bit.position();
  EXPECT_GT(Vector3::Distance(hanging, start), 0.1f) << "it flew while the finger was down";
  Run(0.5);
  EXPECT_EQ(bit.position(), hanging) << "it waits in mid-air";
  EXPECT_FALSE(tool.IsGoalReached());

  PressAt(tool);
  // The same half second that moved nothing with the finger up is enough to finish the flight with
  // it down.
  Run(0.5);
  EXPECT_FALSE(InView(&bit)) << "held again, it goes on into the pipe";
  EXPECT_TRUE(tool.IsGoalReached());
}

TEST_F(SuctionPrefabsWorld, ThePokerCountsOneJabPerApproach) {
  ActionBase& tool =
      Enter(TypeLevel::EAR, 7, "actionPokeDirt", R"({"points": [[520, 500]], "extra": {"pieces": 2}})");
  const CheckItemPoke& spot = Spot(tool);
  const Vector3 at = spot.pointCheck->position();
  PressAt(tool);
  TipTo(tool, at);
  Run(0.2);
  EXPECT_EQ(spot.intCheck, 1) << "holding the tip on the spot is one jab";
  // TipTo stops within 0.01 of its goal, so here the tip is at most 0.1 from the spot and still
  // counts as on it. The later 0.2 moves it at least 0.19 away, which does arm the next jab.
  TipTo(tool, at + Vector3{0.09f, 0, 0});
  TipTo(tool, at);
  EXPECT_EQ(spot.intCheck, 1) << "it never left the spot";
  TipTo(tool, at + Vector3{0.2f, 0, 0});
  TipTo(tool, at);
  EXPECT_EQ(spot.intCheck, 2);
  // Both pieces are already pulled by now, so this approach tests a jab with nothing left to take.
  TipTo(tool, at + Vector3{0.2f, 0, 0});
  TipTo(tool, at);
  EXPECT_EQ(spot.intCheck, 3) << "a jab past the last piece still counts";
  // Gives the pulled pieces time to leave the view before they are counted.
  Run(1);
  EXPECT_EQ(CountInView(tool), 0) << "each jab pulled out one piece";
  EXPECT_TRUE(tool.IsGoalReached());
}

TEST_F(SuctionPrefabsWorld, WaxStripsReactToTheFingerWhereverTheToolIs) {
  ActionBase& tool = Enter(TypeLevel::EYE_FACE, 3, "actionWax",
                           R"({"points": [[400, 420], [600, 420]], "distanceCheck": 0.3})");
  ASSERT_TRUE(tool.isStartUpdate) << "the strips take touch at once";
  EXPECT_TRUE(PieceShown(Wax(tool).NewWax.Get()));
  EXPECT_TRUE(PieceShown(Wax(tool).Tut.Get()));
  // With 2.5 between them, finger and working point can never both be within 0.3 of the same
  // strip, so each check below tells which of the two tears.
  tool.tranformCheck->localPosition = {2.5f, 0, 0};  // a working point far from the finger
  const CheckWax& strips = *Wax(tool).checkWaxs;
  const Vector3 left = strips.objChecks[0]->position();
  const Vector3 right = strips.objChecks[1]->position();
  PressAt(tool);
  MoveThrough(tool, {right - Vector3{2.5f, 0, 0}});  // the working point on the right strip
  EXPECT_FALSE(strips.IsHit(1)) << "the working point does not tear";
  MoveThrough(tool, {left});
  EXPECT_TRUE(strips.IsHit(0)) << "the finger does";
  Lift();

  // FollowTargets steers the working point, which is still 2.5 off, so the step ends only if the
  // pending targets allow for that offset.
  const double handOver = FollowTargets(tool, 3, 30);
  EXPECT_NEAR(handOver, 1.5, 0.1) << "its targets lead the finger onto the last strip";
  WaxTakenOff(tool);
}

class SuctionPrefabsBadEntryTest : public SuctionPrefabsWorld,
                                   public ::testing::WithParamInterface<PrefabBadEntry> {};

TEST_P(SuctionPrefabsBadEntryTest, UnusableEntryIsAClearErrorNamingTheField) {
  const PrefabBadEntry& c = GetParam();
  ExpectRefused(c.field, c.entry, c.fault);
}

// Each fault is looked up as a part of the error text, so rewording a message in a prefab means
// changing its row here. Zero pieces tests the value just below the allowed range of 1 to 20.
INSTANTIATE_TEST_SUITE_P(
    Entries, SuctionPrefabsBadEntryTest,
    ::testing::Values(PrefabBadEntry{"SuctionWithoutBits", "actionSuck", "{}", "at least one point"},
                      PrefabBadEntry{"SuctionBitsOfTwoArts", "actionSuck",
                                     R"({"points": [[500, 640]], "layers": ["a", "b"]})", "at most 1"},
                      PrefabBadEntry{"InsectNotAFlag", "actionSuck",
                                     R"({"points": [[500, 640]], "extra": {"isInsect": "yes"}})",
                                     "'isInsect' is true or false"},
                      PrefabBadEntry{"PokerWithoutSpot", "actionPokeDirt", "{}", "exactly one point"},
                      PrefabBadEntry{"PokerWithTwoSpots", "actionPokeDirt",
                                     R"({"points": [[500, 500], [520, 500]]})", "exactly one point"},
                      PrefabBadEntry{"PokerWithoutPieces", "actionPokeDirt",
                                     R"({"points": [[500, 500]], "extra": {"pieces": 0}})",
                                     "'pieces' is a whole number from 1 to 20"},
                      PrefabBadEntry{"PokerPiecesNotANumber", "actionPokeDirt",
                                     R"({"points": [[500, 500]], "extra": {"pieces": "three"}})",
                                     "'pieces' is a whole number"},
                      PrefabBadEntry{"WaxWithoutStrips", "actionWax", "{}", "at least one point"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace Tessel::Testing
