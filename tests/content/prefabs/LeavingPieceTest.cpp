/*
 * Checks the life of a piece that leaves the character: it waits, moves by its offset, reports its
 * end once, then fades and, if asked, is hidden. A piece and a counting check are built as a level
 * would build them, then the returned tween is played by hand and time is run past the move and
 * the fade in turn. The same course is run for each motion in the table at the end.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string_view>

#include "content/levels/prefabs/common/LeavingPiece.h"
#include "content/levels/prefabs/common/ToolObject.h"
#include "engine/core/World.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/DesignerTween.h"
#include "tests/content/prefabs/PrefabTestWorld.h"

namespace Tessel::Testing {
namespace {

using Content::LeavingPiece;
using Engine::Vector3;

// Stands in for a step's check: counts the completions bound to it.
class CountingCheck : public Engine::Component {
 public:
  int done = 0;
  // Operations are matched by name; any other name is turned down with false and leaves the count
  // alone, so only the completion bound to the move can raise it.
  bool Invoke(std::string_view operation) override {
    if (operation != "CheckFullDone") return false;
    ++done;
    return true;
  }
};

struct LeaveCase {
  const char* name;
  LeavingPiece::Motion motion;
};
// GoogleTest finds this overload by argument-dependent lookup and prints the case's name instead
// of its raw bytes.
void PrintTo(const LeaveCase& c, std::ostream* os) { *os << c.name; }

class LeavingPieceTest : public PrefabTestWorld, public ::testing::WithParamInterface<LeaveCase> {};

// Nothing moves until the step plays the move; its end counts once and starts the fade; only a
// piece asked to be gone once faded is hidden.
TEST_P(LeavingPieceTest, MovesOffCountsOnceThenFades) {
  const LeavingPiece::Motion& motion = GetParam().motion;
  Engine::SpriteRenderer* sprite = nullptr;
  CountingCheck* check = nullptr;
  Engine::DesignerTween* move = nullptr;
  {
    Engine::World::BuildScope scope(*world);  // as a level build: nothing plays on enable
    Engine::GameObject& group = Engine::GameObject::Create("Pieces", &rig.Root());
    sprite = &Content::ToolObject::AddPiece(rig, group, "poke_dirt", {500, 600}, 0);
    check = &group.AddComponent<CountingCheck>();
    // The check is handed over here, and the tween is kept because nothing else in the test would
    // start the move.
    move = &LeavingPiece::Add(sprite->gameObject(), motion, *check);
  }
  const Vector3 start = sprite->transform().position();
  Run(1);
  EXPECT_LT(Vector3::Distance(sprite->transform().position(), start), 1e-4f) << "it waits for its step";
  EXPECT_EQ(check->done, 0);

  move->DOPlay();
  // Two frames beyond the length make sure the last step of the move falls inside the run. They
  // are far shorter than the fade, so the alpha must still be above 0 below.
  Run(motion.seconds + 2 * frame);
  EXPECT_LT(Vector3::Distance(sprite->transform().position(), start + motion.offset), 1e-3f);
  EXPECT_EQ(check->done, 1);
  EXPECT_GT(sprite->color.a, 0) << "the fade follows the move";

  Run(motion.fadeSeconds + 2 * frame);
  EXPECT_EQ(sprite->color.a, 0);
  EXPECT_EQ(check->done, 1) << "counted once";
  // The first motion leaves hideWhenFaded unset and must stay active though invisible; the second
  // sets it and must be switched off.
  EXPECT_EQ(sprite->gameObject().activeSelf(), !motion.hideWhenFaded);
}

INSTANTIATE_TEST_SUITE_P(Motions, LeavingPieceTest,
                         ::testing::Values(LeaveCase{"FliesOffAndStaysFaded",
                                                     {.offset = {-2.5f, 2.5f, 0},
                                                      .seconds = 0.5f,
                                                      .ease = Engine::Ease::InQuad,
                                                      .fadeSeconds = 0.45f}},
                                           LeaveCase{"DropsAndIsHiddenOnceFaded",
                                                     {.offset = {0.5f, -0.7f, 0},
                                                      .seconds = 0.5f,
                                                      .ease = Engine::Ease::OutBack,
                                                      .fadeSeconds = 0.4f,
                                                      .hideWhenFaded = true}}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace Tessel::Testing
