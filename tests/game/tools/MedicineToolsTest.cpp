/*
 * Drives the cream tube, the syringe and the cannula through their steps on a simulated level and
 * checks what the player would see, hear and feel. The fixture's builders wire a tool, its manager
 * and its animation relay to each other and to the controller, so a builder has to run before the
 * step is entered. A test then sends animation events by name, moves the finger or calls the
 * manager directly, and runs world time between checks. The replay tests skip all that: they hand
 * the controller a saved step and expect the finished result.
 */
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine/platform/Haptics.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/DesignerTween.h"
#include "game/tools/common/ExitSlide.h"
#include "game/tools/medicine/ActionBotox.h"
#include "game/tools/medicine/ActionLipo.h"
#include "game/tools/medicine/ActionMedicine.h"
#include "game/tools/medicine/AnimBotox.h"
#include "game/tools/medicine/AnimOpenMedi.h"
#include "game/tools/medicine/BotoxManager.h"
#include "game/tools/medicine/ChangeFace.h"
#include "game/tools/medicine/LipoAnim.h"
#include "game/tools/medicine/LipoManager.h"
#include "game/tools/medicine/MedicineManager.h"
#include "tests/game/tools/ToolTestWorld.h"

namespace Tessel::Testing {
namespace {

using Engine::GameObject;
using Engine::Vector3;

// Used as the reach of every manager here. Spots 0.2 apart put the resting tip 0.1 from each, so
// both are in reach at once; spots 3 apart leave it 1.5 from each, out of reach of both.
constexpr float kReach = 0.3f;

// SANTA creams at step 7, WITCH injects at step 7, NOVA sucks fat at step 3. Each tool rests
// with its tip between its first two spots, so the finger going down on it reaches both.
class MedicineWorld : public ToolTestWorld {
 protected:
  // Vibration is on so that the haptics counter moves; tests compare it with a count taken just
  // before, never with an absolute value.
  MedicineWorld() { gameManager->isVibration = true; }

  // Each picture gets a Sprite instance of its own, so comparing sprite pointers is enough to tell
  // an old face from a new one.
  Engine::SpriteRenderer& Picture(const std::string& name, Vector3 at) {
    auto& picture = Marker(name, at).gameObject().AddComponent<Engine::SpriteRenderer>();
    picture.sprite = std::make_shared<Engine::Sprite>();
    return picture;
  }
  // Enters the tool's step of the level type, as the controller does after the step before.
  void EnterStep(TypeLevel level, int step) {
    controller->typeLevel = level;
    // NextEnter moves on from the current step, hence one less here. The assertion below leaves
    // only this helper when it fails, not the calling test.
    controller->numNow = step - 1;
    controller->NextEnter();
    ASSERT_EQ(controller->numNow, step);
  }

  // A cream tube over wounds at `at`; blob i soaks in `soak[i]` seconds after it was dabbed on.
  ActionMedicine& Cream(const std::vector<Vector3>& at, const std::vector<float>& soak) {
    // The tube starts midway between the first two wounds, so `at` needs at least two entries, and
    // `soak` one for each wound.
    auto& tube = Tool<ActionMedicine>("Cream", Vector3::Lerp(at[0], at[1], 0.5f));
    cream = &GameObject::Create("Wounds").AddComponent<MedicineManager>();
    cream->ActionMedicine = &tube;
    cream->distanceCheck = kReach;
    // Hurts, CleanDone and pointsCheck are filled in the same pass because entry i of each belongs
    // to the same wound.
    for (size_t i = 0; i < at.size(); ++i) {
      cream->Hurts.emplace_back(&Picture("Wound", at[i]).gameObject());
      GameObject& blob = Picture("Cream", at[i]).gameObject();
      blob.SetActive(false);
      auto& tween = blob.AddComponent<Engine::DesignerTween>();
      tween.kind = Engine::DesignerTween::Kind::Fade;
      tween.endFloat = 0;
      tween.duration = 0.2f;
      // The fade takes the last 0.2 s of the soak: for 1.5 the delay is 1.3 and the blob is gone
      // at 1.5. A soak under 0.2 would make the delay negative.
      tween.delay = soak[i] - 0.2f;
      tween.autoPlay = false;
      // The listener reads the `cream` member when the fade completes, so building a second tube
      // in one test would send the first tube's completions to the new manager.
      tween.onComplete.AddListener([this] { cream->CheckDone(); });
      cream->CleanDone.emplace_back(&tween);
      cream->pointsCheck.emplace_back(&Marker("Point", at[i]));
    }
    tube.medicineManager = cream;
    tube.ObjectUpdate->gameObject().AddComponent<AnimOpenMedi>().ActionMedicine = &tube;
    controller->actionMedicines = &tube;
    return tube;
  }

  // A syringe over spots at `at`, each injected from 1 unit above it.
  ActionBotox& Syringe(const std::vector<Vector3>& at) {
    auto& syringe = Tool<ActionBotox>("Botox", Vector3::Lerp(at[0], at[1], 0.5f));
    botox = &GameObject::Create("Spots").AddComponent<BotoxManager>();
    botox->actionBotox = &syringe;
    botox->distanceCheck = kReach;
    // The spot, the place to inject from, the blemish and the marker share one index. Markers
    // start hidden, so seeing them later proves that entering the step showed them.
    for (Vector3 spot : at) {
      botox->pointsCheck.emplace_back(&Marker("Spot", spot));
      botox->posMove.emplace_back(&Marker("InjectAt", spot + Vector3{0, 1, 0}));
      botox->spriteBotox.emplace_back(&Picture("Wrinkles", spot));
      GameObject& marker = Marker("Marker", spot).gameObject();
      marker.SetActive(false);
      syringe.tutMoves.emplace_back(&marker);
    }
    syringe.BotoxManager = botox;
    GameObject& animated = syringe.ObjectUpdate->gameObject();
    // `animator` is shared with the cannula's builder: when a test builds both tools, it points at
    // the one built last.
    animator = &AnimatorWith(animated, {"isStart", "isPush", "isPull"});
    animated.AddComponent<AnimBotox>().actionBotox = &syringe;
    controller->actionBotox = &syringe;
    return syringe;
  }

  // A cannula with a single spot, resting right on it, so a press reaches the spot without any
  // drag. The slim body starts hidden and the fat starts visible.
  ActionLipo& Cannula(Vector3 spot) {
    auto& cannula = Tool<ActionLipo>("Lipo", spot);
    lipo = &GameObject::Create("Spot").AddComponent<LipoManager>();
    lipo->actionLipo = &cannula;
    lipo->distanceCheck = kReach;
    lipo->pointsCheck = &Marker("Spot", spot);
    lipo->posMove = &Marker("PushAt", spot + Vector3{0, 1, 0});
    lipo->spriteBotox = &Picture("Fat", {0, 0, 0});
    GameObject& slim = Marker("SlimChin", {0, 0, 0}).gameObject();
    slim.SetActive(false);
    lipo->objTurnOn.emplace_back(&slim);
    GameObject& marker = Marker("Marker", spot).gameObject();
    marker.SetActive(false);
    cannula.tutMove = &marker;
    cannula.lipoManager = lipo;
    GameObject& animated = cannula.ObjectUpdate->gameObject();
    animator = &AnimatorWith(animated, {"isPush"});
    animated.AddComponent<LipoAnim>().actionLipo = &cannula;
    controller->actionLipo = &cannula;
    return cannula;
  }

  // Reads the object's own active flag, so a hidden parent would not count.
  static bool Shown(const Engine::Ref<GameObject>& object) { return object->activeSelf(); }
  static bool Shown(const Engine::Ref<Engine::SpriteRenderer>& sprite) {
    return sprite->gameObject().activeSelf();
  }
  int Treated() const {
    int n = 0;
    for (bool done : cream->isCheckDone) n += done;
    return n;
  }

  // These stay null until the matching builder has run, and Treated() reads `cream` without a
  // check.
  MedicineManager* cream = nullptr;
  BotoxManager* botox = nullptr;
  LipoManager* lipo = nullptr;
  Engine::Animator* animator = nullptr;
};

TEST_F(MedicineWorld, CreamTreatsOneWoundPerFrameAndEndsAfterTheLastBlob) {
  // The blobs are dabbed on one frame apart and soak for 1.5 s and 2.5 s. The checks below fall at
  // about 1.1 s (none healed), 1.6 s (one) and 2.6 s (both).
  ActionMedicine& tube = Cream({{0, 0, 0}, {0.2f, 0, 0}}, {1.5f, 2.5f});
  auto& face = Picture("Face", {0, 2, 0});
  auto& change = face.gameObject().AddComponent<ChangeFace>();
  change.spriteRenderer = &face;
  change.faceNew = std::make_shared<Engine::Sprite>();
  cream->changeFaces.emplace_back(&change);
  EnterStep(TypeLevel::SANTA, 7);
  const int vibrations = Engine::Haptics::Count();
  tube.StartAnim();
  EXPECT_EQ(LastStart(), "AudioBatNap") << "the cap pops";
  EXPECT_EQ(Engine::Haptics::Count(), vibrations + 1);
  EXPECT_FALSE(tube.isStartUpdate) << "no touch until the tube is open";
  Event(tube, "EndAnim");
  ASSERT_TRUE(tube.isStartUpdate);

  // Both wounds are in reach from the first frame on; the second waits for the next frame.
  Press(tube);
  EXPECT_EQ(Treated(), 1);
  EXPECT_TRUE(cream->isCheckDone[0]) << "list order";
  EXPECT_EQ(LastStart(), "AudioBoiKem");
  EXPECT_TRUE(cream->CleanDone[0]->gameObject().activeSelf()) << "its cream shows";
  Run(frame);
  EXPECT_EQ(Treated(), 2);
  Lift();

  // Long enough for the cream to grow to full size, yet short of the first soak at 1.5 s, so the
  // wounds are hidden before any blob counts as healed.
  Run(1.1);
  EXPECT_FALSE(Shown(cream->Hurts[0])) << "the grown cream took the wound";
  EXPECT_FALSE(Shown(cream->Hurts[1]));
  EXPECT_NEAR(cream->CleanDone[0]->transform().localScale.x, 1, 1e-3f);
  Run(0.5);
  EXPECT_EQ(cream->intCheck, 1);
  EXPECT_TRUE(tube.isStartUpdate) << "one blob is still soaking in";
  EXPECT_NE(face.sprite, change.faceNew) << "the face changes once every wound is healed";
  Run(1);
  EXPECT_EQ(cream->intCheck, 2);
  EXPECT_FALSE(tube.isStartUpdate);
  EXPECT_EQ(face.sprite, change.faceNew);
  EXPECT_EQ(controller->numNow, 7) << "the tube slides off first";
  Run(0.5 + 1.1);
  EXPECT_NEAR(tube.ObjectUpdate->position().x, 12, 1e-3f);
  EXPECT_EQ(controller->numNow, 8);
}

TEST_F(MedicineWorld, CreamHalfSizeAndWithoutABlobStillHeals) {
  // At 3 units apart no single point can reach both wounds, so each CheckPoints call below treats
  // exactly the one it is aimed at.
  ActionMedicine& tube = Cream({{0, 0, 0}, {3, 0, 0}}, {1.5f, 1.5f});
  cream->isSmall = true;
  // The entry is nulled rather than removed, which keeps the later indexes in line with Hurts and
  // pointsCheck.
  cream->CleanDone[1] = nullptr;  // a wound whose cream was deleted from the scene
  EnterStep(TypeLevel::SANTA, 7);
  Event(tube, "EndAnim");
  cream->CheckPoints({0, 0});
  Run(1.1);
  EXPECT_NEAR(cream->CleanDone[0]->transform().localScale.x, MedicineManager::kSmallScale, 1e-3f);
  cream->CheckPoints({3, 0});
  EXPECT_FALSE(Shown(cream->Hurts[1])) << "no cream to wait for";
  // This is 1.6 s after the first dab but only 0.5 s after the second. Had the second wound waited
  // out a soak of 1.5 s, it would not be healed yet.
  Run(0.5);
  EXPECT_TRUE(cream->IsAllHealed());
  Run(1.6);
  EXPECT_EQ(controller->numNow, 8) << "the step does not stall on the missing blob";
}

TEST_F(MedicineWorld, InjectionTakesOneSpotPerFrameAndEndsRightAfterTheLastPush) {
  ActionBotox& syringe = Syringe({{0, 0, 0}, {0.2f, 0, 0}});
  EnterStep(TypeLevel::WITCH, 7);
  for (const auto& marker : syringe.tutMoves) EXPECT_TRUE(Shown(marker)) << "every spot is marked";
  EXPECT_FALSE(syringe.isStartUpdate);
  // The same event name ends the entrance here and the pull further down.
  Event(syringe, "EndAnim");
  ASSERT_TRUE(syringe.isStartUpdate);

  const int vibrations = Engine::Haptics::Count();
  Press(syringe);
  EXPECT_EQ(botox->intCheck, 1);
  EXPECT_EQ(botox->numMove, 0) << "list order";
  EXPECT_FALSE(syringe.isStartUpdate) << "it leaves the finger to fly to the spot";
  EXPECT_FALSE(Shown(syringe.tutMoves[0]));
  EXPECT_TRUE(Shown(syringe.tutMoves[1]));
  Run(frame);
  EXPECT_EQ(botox->intCheck, 1) << "one spot per frame";
  Lift();
  // The flight takes about a second: 0.9 s is still under way, and the further 0.2 s brings it to
  // its end.
  Run(0.9);
  EXPECT_FALSE(animator->GetBool("isPush")) << "no push before it arrives";
  Run(0.2);
  EXPECT_NEAR(Vector3::Distance(syringe.ObjectUpdate->position(), {0, 1, 0}), 0, 1e-3f);
  EXPECT_TRUE(animator->GetBool("isPush"));
  EXPECT_EQ(Engine::Haptics::Count(), vibrations + 1);

  Event(syringe, "PlaySoundUhOh");
  EXPECT_EQ(LastStart(), "AudioUhOh_BOY");
  Event(syringe, "EndAnimPush");
  EXPECT_TRUE(syringe.isStartUpdate) << "back under the finger at once";
  EXPECT_TRUE(animator->GetBool("isPull"));
  EXPECT_FALSE(animator->GetBool("isPush"));
  // The fade is sampled midway, at 0.5 s, and again at 1.1 s, when the sprite's object must be
  // switched off as well.
  Run(0.5);
  EXPECT_LT(botox->spriteBotox[0]->color.a, 1) << "the blemish fades";
  EXPECT_TRUE(Shown(botox->spriteBotox[0]));
  Event(syringe, "EndAnim");
  EXPECT_FALSE(animator->GetBool("isPull"));
  Run(0.6);
  EXPECT_FALSE(Shown(botox->spriteBotox[0]));
  Lift();
  Run(3);
  EXPECT_NEAR(Vector3::Distance(syringe.ObjectUpdate->position(), {0, 1, 0}), 0, 0.01f)
      << "it rests where it injected";

  // The first spot is only 0.2 away and so still in reach; the count reaching 2 shows that a spot
  // already taken is passed over.
  Drag(syringe, {{0.2f, 0, 0}});
  EXPECT_EQ(botox->intCheck, 2);
  Lift();
  Run(1.1);
  Event(syringe, "EndAnimPush");
  EXPECT_FALSE(syringe.isStartUpdate);
  Run(0.7);
  EXPECT_GT(botox->spriteBotox[1]->color.a, 0) << "the last blemish is still fading";
  EXPECT_GT(syringe.ObjectUpdate->position().x, 0.2f) << "while the syringe slides off";
  Run(1);
  EXPECT_FALSE(Shown(botox->spriteBotox[1]));
  EXPECT_EQ(controller->numNow, 8);
}

// The finger may take the next spot while the syringe still pulls back from the last one; the
// end of that pull must not hand it the finger in mid-flight nor cancel its push.
TEST_F(MedicineWorld, SpotTakenDuringThePullIsStillInjected) {
  ActionBotox& syringe = Syringe({{0, 0, 0}, {0.2f, 0, 0}});
  EnterStep(TypeLevel::WITCH, 7);
  Event(syringe, "EndAnim");
  botox->CheckObject({0, 0});
  Run(1.1);
  Event(syringe, "EndAnimPush");
  ASSERT_TRUE(syringe.isStartUpdate);

  // Both spots are in reach of this point too, but the first is already taken, so the second is
  // chosen.
  botox->CheckObject({0.2f, 0});
  ASSERT_EQ(botox->numMove, 1);
  // About a third of the way through the flight, so the event below arrives in mid-air; the 0.8 s
  // after it completes the trip.
  Run(0.3);
  Event(syringe, "EndAnim");  // the pull ends while it flies
  EXPECT_FALSE(syringe.isStartUpdate) << "still on its way to the spot";
  EXPECT_FALSE(animator->GetBool("isPull"));
  Run(0.8);
  EXPECT_TRUE(animator->GetBool("isPush")) << "it pushes on arrival";
  EXPECT_NEAR(Vector3::Distance(syringe.ObjectUpdate->position(), {0.2f, 1, 0}), 0, 1e-3f);
  Event(syringe, "EndAnimPush");
  Run(ExitSlide::kDelay + ExitSlide::kSeconds + 0.1);
  EXPECT_FALSE(Shown(botox->spriteBotox[1]));
  EXPECT_EQ(controller->numNow, 8);
}

TEST_F(MedicineWorld, LipoIgnoresASecondPass) {
  ActionLipo& cannula = Cannula({0, 0, 0});
  EnterStep(TypeLevel::NOVA, 3);
  EXPECT_TRUE(Shown(cannula.tutMove));
  // Called directly in place of the end of the entrance animation.
  cannula.StartTouchMove();
  const int vibrations = Engine::Haptics::Count();
  Press(cannula);
  EXPECT_TRUE(lipo->isCheckDone);
  EXPECT_FALSE(cannula.isStartUpdate);
  EXPECT_FALSE(Shown(cannula.tutMove)) << "the marker goes once the cannula is on its way";
  Lift();
  Run(1.1);
  EXPECT_TRUE(animator->GetBool("isPush"));
  EXPECT_EQ(Engine::Haptics::Count(), vibrations + 1);

  // A second pass over the spot, the finger on the cannula again: nothing flies, nothing buzzes.
  cannula.StartTouchMove();
  // The first point is 1 unit off, well beyond the reach of 0.3, so the finger truly leaves the
  // spot and comes back onto it.
  Drag(cannula, {{0, -1, 0}, {0, 0, 0}});
  EXPECT_TRUE(cannula.isStartUpdate);
  EXPECT_NEAR(Vector3::Distance(cannula.ObjectUpdate->position(), {0, 0, 0}), 0, 1e-3f)
      << "it follows the finger";
  Lift();
  EXPECT_EQ(Engine::Haptics::Count(), vibrations + 1);

  Event(cannula, "EndAnimPush");
  Event(cannula, "EndAnimPush");  // an animation replayed: the fat fades once
  // The first sample catches the fade half done. The second, at 1.1 s, is past its end; a
  // completion counted twice would have carried the step beyond 4.
  Run(0.5);
  EXPECT_LT(lipo->spriteBotox->color.a, 1);
  EXPECT_EQ(controller->numNow, 3);
  Run(0.6);
  EXPECT_EQ(controller->numNow, 4) << "the level went on once";
  EXPECT_FALSE(cannula.ObjectUpdate->gameObject().activeSelf()) << "gone at once, no slide";
  EXPECT_FALSE(Shown(lipo->spriteBotox));
  EXPECT_TRUE(Shown(lipo->objTurnOn[0])) << "the slim body shows";
}

// The resume replay of a level saved past each step: the finished result at once.
struct MedicineReplayCase {
  const char* name;
  TypeLevel level;
  // `saved` is the step handed to EndAction; the three flags after it are the results expected on
  // the body.
  int saved;
  bool creamed;
  bool injected;
  bool slim;
};
// Lets the test framework print a failing case by name instead of as raw bytes.
void PrintTo(const MedicineReplayCase& c, std::ostream* os) { *os << c.name; }

class MedicineReplayTest : public MedicineWorld, public ::testing::WithParamInterface<MedicineReplayCase> {};

TEST_P(MedicineReplayTest, ResumedLevelShowsTheTreatedBody) {
  const MedicineReplayCase& c = GetParam();
  // All three tools are built for every case, so each case also proves that treatments outside its
  // level or its saved step leave the body alone.
  Cream({{0, 0, 0}, {1, 0, 0}}, {1, 1});
  auto& face = Picture("Face", {0, 2, 0});
  auto& change = face.gameObject().AddComponent<ChangeFace>();
  change.spriteRenderer = &face;
  change.faceNew = std::make_shared<Engine::Sprite>();
  cream->changeFaces.emplace_back(&change);
  ActionBotox& syringe = Syringe({{0, 0, 0}, {1, 0, 0}});
  ActionLipo& cannula = Cannula({0, 0, 0});
  controller->typeLevel = c.level;
  controller->EndAction(c.saved);
  // One frame is far too short for a soak of 1 s or for a fade, so the result has to be in place
  // without any animation.
  Run(frame);
  for (const auto& hurt : cream->Hurts) EXPECT_EQ(Shown(hurt), !c.creamed);
  for (const auto& blob : cream->CleanDone)
    EXPECT_FALSE(blob->gameObject().activeSelf()) << "no cream left on";
  // Comparing two bools checks both directions: the face must change when the wounds are healed
  // and stay as it was otherwise.
  EXPECT_EQ(face.sprite == change.faceNew, c.creamed) << "the healed face";
  for (const auto& blemish : botox->spriteBotox) EXPECT_EQ(Shown(blemish), !c.injected);
  for (const auto& marker : syringe.tutMoves) EXPECT_FALSE(Shown(marker));
  EXPECT_EQ(Shown(lipo->spriteBotox), !c.slim);
  EXPECT_EQ(Shown(lipo->objTurnOn[0]), c.slim);
  EXPECT_FALSE(Shown(cannula.tutMove));
}

// SANTA and WITCH restore the cream together with the tweezers before it.
INSTANTIATE_TEST_SUITE_P(
    Medicine, MedicineReplayTest,
    ::testing::Values(MedicineReplayCase{"SantaPastTheCream", TypeLevel::SANTA, 8, true, false, false},
                      MedicineReplayCase{"SantaAtTheCream", TypeLevel::SANTA, 7, false, false, false},
                      MedicineReplayCase{"WitchPastTheInjection", TypeLevel::WITCH, 8, true, true, false},
                      MedicineReplayCase{"NovaPastTheLipo", TypeLevel::NOVA, 4, false, false, true},
                      MedicineReplayCase{"NovaPastBoth", TypeLevel::NOVA, 5, false, true, true}),
    [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace Tessel::Testing
