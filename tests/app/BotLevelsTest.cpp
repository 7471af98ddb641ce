// The build's levels played through the simulator by the autoplay bot, as a player plays them.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>
#include <sstream>

#include "app/host/Autoplay.h"
#include "app/host/FrameTools.h"
#include "app/host/SimSession.h"
#include "content/levels/LevelTable.h"
#include "engine/platform/DataFolder.h"
#include "engine/scratch/ScratchMask.h"
#include "engine/ui/EventSystem.h"
#include "game/core/GameManager.h"
#include "game/core/LevelManager.h"
#include "game/core/UiController.h"
#include "game/data/PlayerDataManager.h"
#include "game/level/EndAction.h"
#include "game/level/LevelController.h"
#include "game/tools/cleaning/ActionMakeUp.h"
#include "game/tools/common/ActionScratch.h"
#include "game/tools/hair/CheckBrushHair.h"
#include "game/tools/hair/CheckItemShampoo.h"
#include "game/tools/hair/CheckWashHair.h"
#include "game/ui/UITut.h"
#include "game/ui/UiMainLobby.h"
#include "game/ui/UiWin.h"
#include "tests/support/AnsweredConsent.h"
#include "tests/support/GameRun.h"

namespace {

using Tessel::GameState;
using TestSupport::CurrentLevel;

class BotLevelsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = std::filesystem::temp_directory_path() /
          ("mk-bot-" + std::to_string(::getpid()) + "-" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(dir);
  }
  void TearDown() override {
    session.reset();
    Engine::DataFolder::SetOverride({});
    std::filesystem::remove_all(dir);
  }

  // A fresh installation whose player answered the consent popup, booted to the lobby.
  void Boot(const std::string& name) {
    Host::SimOptions options;
    options.dataDir = (dir / name).string();
    TestSupport::SeedAnsweredConsent(options.dataDir);
    session = std::make_unique<Host::SimSession>(options);
    std::string error;
    ASSERT_TRUE(session->Start(error)) << error;
  }

  Host::GameHost& host() { return session->host(); }

  static int State() {
    const Tessel::GameManager* game = Tessel::GameManager::Instance();
    return game ? game->GameStateController().GetCurrentState() : -1;
  }
  bool RunUntil(double seconds, const std::function<bool()>& done) {
    return TestSupport::RunUntil(host(), seconds, done);
  }

  // Waits for a tappable element and taps it, as a scenario's `tap` does.
  void TapWhenShown(const std::string& name) {
    std::string why;
    ASSERT_TRUE(RunUntil(15, [&] { return Host::FrameTools::Tap(host().world(), name, why); })) << why;
  }

  void EnterFromLobby() {
    TapWhenShown("btnHide");
    ASSERT_TRUE(RunUntil(15, [] {
      return State() == static_cast<int>(GameState::IN_GAME) && CurrentLevel();
    })) << "the lobby's play button did not start a level";
  }

  // One play-step; the step number before it.
  int PlayStep(const std::string& policy) {
    const int before = CurrentLevel()->numNow;
    std::string why;
    EXPECT_TRUE(Host::Autoplay::player()(host(), policy, false, why)) << "step " << before << ": " << why;
    return before;
  }

  // The step after `step`, passing over a closing offer whose item was taken earlier: the game
  // answers that one itself as it enters it.
  static int NextPlayedStep(int step) {
    const Tessel::LevelController& controller = *CurrentLevel();
    const Tessel::StepScript& script = controller.Script();
    int next = step + 1;
    while (script.IsToolStep(next) && script.At(next).entry == Tessel::StepScript::Entry::Final &&
           controller.isWatchVideo)
      ++next;
    return next;
  }

  int SavedNumNow() { return host().prefs().GetInt("NumNow", -1); }

  // Foam, combed streaks and rinse drops still on show: a step's leftovers.
  static std::vector<std::string> VisibleLeftovers() {
    std::vector<std::string> left;
    Engine::World& world = Engine::World::Current();
    auto note = [&](const Engine::Component* blob) {
      if (blob && blob->gameObject().activeInHierarchy()) left.push_back(blob->gameObject().Path());
    };
    for (const auto* foam : world.FindObjectsOfType<Tessel::CheckItemShampoo>(true))
      for (const auto& blob : foam->CreateBots) note(blob.Get());
    for (const auto* strands : world.FindObjectsOfType<Tessel::CheckBrushHair>(true))
      for (const auto& blob : strands->CreateBots) note(blob.Get());
    for (const auto* rinse : world.FindObjectsOfType<Tessel::CheckWashHair>(true))
      for (const auto& blob : rinse->CreateBots) note(blob.Get());
    return left;
  }

  std::filesystem::path dir;
  std::unique_ptr<Host::SimSession> session;
};

// Every level of the table, each started with the lobby's play button after the one before was
// won and left for the lobby: play-step moves exactly one step each time, the finale is entered
// with its step saved as "NumNow", and the finale's step ends in END_GAME.
TEST_F(BotLevelsTest, EveryLevelFromThePlayButtonToTheWinOneStepAtATime) {
  const std::vector<Tessel::TypeLevel> types = Content::LevelTable::LevelTypes();
  std::vector<Tessel::TypeLevel> sorted = types;
  std::sort(sorted.begin(), sorted.end());
  using T = Tessel::TypeLevel;
  std::vector<T> wanted{T::OFFICE,
                        T::BOOK_BEAUTY,
                        T::MERMAID,
                        T::LV_CAMERA,
                        T::DIVA,
                        T::BRIDE,
                        T::DRAG_QUEEN_BLACK,
                        T::NOVA,
                        T::STRIKER,
                        T::PLAYMAKER,
                        T::SANTA,
                        T::AFRICAN,
                        T::DRAG_QUEEN_WHITE,
                        T::WITCH,
                        T::FAIRY,
                        T::GOTH_GIRL,
                        T::LV_GO_PRO,
                        T::LV_TV,
                        T::GZ_DJ,
                        T::GZ_SPIDER,
                        T::HAND_DOWN,
                        T::LIP_NOSE,
                        T::HEAD,
                        T::HAND_UP,
                        T::PINK_HAIR,
                        T::CLOWN,
                        T::IDOL_BAND,
                        T::ICE_QUEEN,
                        T::ASIAN,
                        T::CAT,
                        T::FOOT_DOWN,
                        T::MOUTH,
                        T::FOOT_UP,
                        T::ARMPIT,
                        T::EAR,
                        T::EYE_FACE,
                        T::GZ_BOSS,
                        T::GZ_ANGEL};
  std::sort(wanted.begin(), wanted.end());
  ASSERT_EQ(sorted, wanted) << "the build's levels";

  Boot("levels");
  for (size_t level = 0; level < types.size(); ++level) {
    SCOPED_TRACE(Tessel::ToString(types[level]));
    EnterFromLobby();
    ASSERT_EQ(Tessel::GameManager::Instance()->numLevelNow, static_cast<int>(level) + 2);
    ASSERT_EQ(CurrentLevel()->typeLevel, types[level]);
    const int finale = CurrentLevel()->Script().FinaleStep();
    bool sawFinale = false;
    for (int guard = 0; guard <= finale && State() == static_cast<int>(GameState::IN_GAME); ++guard) {
      const int step = CurrentLevel()->numNow;
      if (step == finale) {
        sawFinale = true;
        EXPECT_EQ(SavedNumNow(), finale);
        EXPECT_EQ(VisibleLeftovers(), std::vector<std::string>{})
            << "the finished look and its photo are clean";
      }
      PlayStep("take");
      if (HasFailure()) return;
      if (step != finale)
        ASSERT_EQ(CurrentLevel()->numNow, NextPlayedStep(step)) << "play-step moved more or less than a step";
    }
    EXPECT_TRUE(sawFinale);
    ASSERT_EQ(State(), static_cast<int>(GameState::END_GAME));
    EXPECT_EQ(Tessel::LevelManager::Instance()->Result(), Tessel::LevelResult::Win);
    // The win screen opens, with the rating question over it after the first win; its home
    // button leads back to the lobby.
    ASSERT_TRUE(RunUntil(2, [] {
      const Tessel::UI::UiController* screens = Tessel::GameManager::Instance()->UiController();
      return screens && screens->uiWin && screens->uiWin->IsShow();
    })) << "the win screen did not open";
    if (level == 0) TapWhenShown("btnNoThanks");
    TapWhenShown("BtnHome");
    // Going home keeps the game's state until the next level starts; the lobby shows again.
    ASSERT_TRUE(RunUntil(15, [] {
      const Tessel::UI::UiController* screens = Tessel::GameManager::Instance()->UiController();
      return !Tessel::LevelManager::Instance() && screens->uiMainLobby && screens->uiMainLobby->IsShow();
    })) << "home did not lead back to the lobby";
  }
}

// What each choice slot saved when a level is played under a policy; the item offers of
// single tools (not the colour panels) are listed apart: taking saves the card (0), skipping
// the Next button's answer (1).
struct PolicyRun {
  std::map<int, int> slots;
  std::map<int, int> itemOffers;
};

class BotPolicyTest : public BotLevelsTest {
 protected:
  // What the character wears: each of the level's masks, shown (whole) or not, in build order.
  static std::vector<std::string> Look() {
    std::vector<std::string> look;
    for (const auto& mask : CurrentLevel()->scratchMasks) {
      if (!mask) continue;
      const bool shown = mask->gameObject().activeInHierarchy() && mask->ShownRatio() > 0.99f;
      look.push_back(mask->gameObject().name + (shown ? " on" : " off"));
    }
    return look;
  }

  // Leaves the level for the lobby with its home button and comes back with the play button, as
  // a player resuming it does; the level must look as it was left.
  void HomeAndBack() {
    const int step = CurrentLevel()->numNow;
    const std::vector<std::string> before = Look();
    TapWhenShown("BtnHome");
    ASSERT_TRUE(RunUntil(15, [] { return !Tessel::LevelManager::Instance(); }));
    EnterFromLobby();
    ASSERT_TRUE(RunUntil(15, [] { return !Tessel::GameManager::Instance()->IsLevelLoading(); }));
    ASSERT_EQ(CurrentLevel()->numNow, step) << "the level resumes where it was left";
    EXPECT_EQ(Look(), before);
  }

  // `homeAt`: the step at whose start the player goes home and comes back (0: never); `eachFrame`
  // looks at the game after every frame.
  PolicyRun PlayLevelUnder(const std::string& policy, Tessel::TypeLevel type, int homeAt = 0,
                           std::function<void()> eachFrame = {}) {
    PolicyRun run;
    Boot(policy);
    if (HasFatalFailure()) return run;
    host().afterStep = std::move(eachFrame);
    const std::vector<Tessel::TypeLevel> types = Content::LevelTable::LevelTypes();
    const auto at = std::find(types.begin(), types.end(), type);
    EXPECT_NE(at, types.end());
    if (at == types.end()) return run;
    // From the lobby, the wanted level is chosen directly, as the level list does.
    EXPECT_TRUE(
        RunUntil(15, [] { return Engine::EventSystem::Current().FindClickable("btnHide") != nullptr; }));
    Tessel::GameManager::Instance()->LoadChooseLevel(static_cast<int>(at - types.begin()) + 1);
    EXPECT_TRUE(
        RunUntil(15, [] { return State() == static_cast<int>(GameState::IN_GAME) && CurrentLevel(); }));
    for (int guard = 0; guard < 40 && State() == static_cast<int>(GameState::IN_GAME) && !HasFailure();
         ++guard) {
      if (CurrentLevel()->numNow == homeAt) {
        HomeAndBack();
        homeAt = 0;
      }
      Tessel::LevelController& controller = *CurrentLevel();
      const Tessel::StepScript& script = controller.Script();
      const int step = controller.numNow, slot = controller.sttChoose;
      const bool itemOffer = script.IsToolStep(step) &&
                             script.At(step).entry != Tessel::StepScript::Entry::Enter &&
                             dynamic_cast<Tessel::ActionScratch*>(controller.CurrentTool());
      PlayStep(policy);
      if (itemOffer && CurrentLevel()->sttChoose > slot) run.itemOffers[slot] = -1;
    }
    EXPECT_EQ(State(), static_cast<int>(GameState::END_GAME));
    const Tessel::PlayerDataManager* data = Tessel::PlayerDataManager::Instance();
    for (int slot = 0; slot < CurrentLevel()->sttChoose; ++slot)
      run.slots[slot] = data->GetNumChooseNow(slot);
    for (auto& [slot, value] : run.itemOffers) value = run.slots[slot];
    session.reset();
    return run;
  }
};

// What a player sees of the played character: every object under it, shown or hidden, and how
// much of each shown stroked layer shows (in twentieths).
using CharacterView = std::map<std::string, std::string>;

void AddLook(const Engine::GameObject& object, const std::string& path, CharacterView& look) {
  std::string seen = object.activeSelf() ? "shown" : "hidden";
  const auto* mask = object.GetComponent<Engine::ScratchMask>();
  if (mask && object.activeSelf()) seen += " " + std::to_string(std::lround(mask->ShownRatio() * 20)) + "/20";
  look[path] = seen;
  std::map<std::string, int> seenNames;
  for (const auto& child : object.children())
    AddLook(*child, path + "/" + child->name + "#" + std::to_string(seenNames[child->name]++), look);
}

// The places where two looks differ, one a line.
std::string Differences(const CharacterView& now, const CharacterView& before) {
  std::string out;
  for (const auto& [path, seen] : before) {
    const auto it = now.find(path);
    if (it == now.end())
      out += "\n  " + path + ": gone (was " + seen + ")";
    else if (it->second != seen)
      out += "\n  " + path + ": " + it->second + " (was " + seen + ")";
  }
  for (const auto& [path, seen] : now)
    if (!before.count(path)) out += "\n  " + path + ": new, " + seen;
  return out;
}

class LevelResumeTest : public BotPolicyTest, public ::testing::WithParamInterface<size_t> {
 protected:
  static CharacterView CharacterLook() {
    CharacterView look;
    const Tessel::EndAction* finale = CurrentLevel() ? CurrentLevel()->endAction.Get() : nullptr;
    if (finale && finale->objMain) AddLook(*finale->objMain, "Character", look);
    return look;
  }
  void Enter(int numLevel) {
    ASSERT_TRUE(
        RunUntil(15, [] { return Engine::EventSystem::Current().FindClickable("btnHide") != nullptr; }));
    Tessel::GameManager::Instance()->LoadChooseLevel(numLevel);
    ASSERT_TRUE(
        RunUntil(15, [] { return State() == static_cast<int>(GameState::IN_GAME) && CurrentLevel(); }));
    RunUntil(kSettle, [] { return false; });
  }
  void GoHome() {
    TapWhenShown("BtnHome");
    ASSERT_TRUE(RunUntil(15, [] { return !Tessel::LevelManager::Instance(); }))
        << "home did not leave the level";
  }
  static constexpr double kSettle = 2;  // an earlier step's exit and the new tool's entrance play out
};

// A level left for the lobby at each of its steps and entered again: it resumes at the saved step
// (or the first step of its restore group) and the character looks as it did when that step was
// first entered, so earlier steps' results, choices and restore pairs are all in place.
TEST_P(LevelResumeTest, LeftAtAnyStepItResumesLookingAsItWasLeft) {
  const int numLevel = static_cast<int>(GetParam()) + 1;
  Boot("resume");
  Enter(numLevel);
  std::map<int, CharacterView> firstSeen;
  int left = 0;  // the last step left for the lobby
  for (int guard = 0; guard < 80 && State() == static_cast<int>(GameState::IN_GAME) && !HasFailure();
       ++guard) {
    const int step = CurrentLevel()->numNow;
    if (step >= 1 && !firstSeen.count(step)) firstSeen[step] = CharacterLook();
    if (step >= 1 && step > left) {
      left = step;
      GoHome();
      Enter(numLevel);
      const int resumed = CurrentLevel()->numNow;
      EXPECT_LE(resumed, step) << "left at step " << step;
      ASSERT_TRUE(firstSeen.count(resumed)) << "left at step " << step << ", resumed at " << resumed;
      EXPECT_EQ(Differences(CharacterLook(), firstSeen[resumed]), "")
          << "left at step " << step << ", resumed at " << resumed;
      continue;
    }
    PlayStep("mixed");
    RunUntil(kSettle, [] { return false; });
  }
  EXPECT_EQ(State(), static_cast<int>(GameState::END_GAME));
}

INSTANTIATE_TEST_SUITE_P(Levels, LevelResumeTest,
                         ::testing::Range<size_t>(0, Content::LevelTable::LevelTypes().size()),
                         [](const auto& info) {
                           return Tessel::ToString(Content::LevelTable::LevelTypes()[info.param]);
                         });

TEST_F(BotPolicyTest, TakingAndSkippingOffersSaveDifferentChoices) {
  for (Tessel::TypeLevel type : {Tessel::TypeLevel::BOOK_BEAUTY, Tessel::TypeLevel::LV_CAMERA}) {
    SCOPED_TRACE(Tessel::ToString(type));
    const PolicyRun take = PlayLevelUnder("take", type);
    const PolicyRun skip = PlayLevelUnder("skip", type);
    if (HasFailure()) return;
    ASSERT_FALSE(take.itemOffers.empty()) << "the level offers items on cards";
    // A closing offer of an item taken earlier answers itself without a slot, so taking may use
    // fewer slots than skipping, never more.
    EXPECT_LE(take.slots.size(), skip.slots.size());
    for (const auto& [slot, value] : take.itemOffers) EXPECT_EQ(value, 0) << "slot " << slot << " taken";
    for (const auto& [slot, value] : skip.itemOffers) EXPECT_EQ(value, 1) << "slot " << slot << " skipped";
    EXPECT_NE(take.slots, skip.slots);
  }
}

// The foot level's captions as a player sees them: the tools that show one (the scrubbing and
// colour tools, once their item is taken) caption their own step, and every other step shows none.
TEST_F(BotPolicyTest, TheFootLevelCaptionsOnlyTheStepItsToolIsOn) {
  using Captions = std::map<int, std::set<std::string>>;
  const struct {
    const char* policy;
    Captions expected;
  } cases[]{
      // Step 9 offers the nail file; taken, it says so. The closing offer at step 12 answers itself.
      {"take", {{9, {"FILE THE YELLOW NAILS!"}}}},
      // Skipped at 9 and again at 12: no tool of the level shows a caption.
      {"skip", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.policy);
    Captions seen;
    PlayLevelUnder(c.policy, Tessel::TypeLevel::FOOT_DOWN, 0, [&seen] {
      const Tessel::GameManager* game = Tessel::GameManager::Instance();
      const Tessel::UI::UiController* screens = game ? game->UiController() : nullptr;
      const Tessel::UI::UITut* tut = screens ? screens->uiTut.Get() : nullptr;
      if (CurrentLevel() && tut && tut->gameObject().activeInHierarchy() && tut->textTut)
        seen[CurrentLevel()->numNow].insert(tut->textTut->writer);
    });
    EXPECT_EQ(seen, c.expected);
  }
}

// BOOK_BEAUTY offers the lashes on a free card at step 7. Play used a slot for it but the resume
// replay did not, so after Home and back every later colour read its neighbour's slot (the teal
// eye shadow came back lilac) and the finale saved another photo record.
TEST_F(BotPolicyTest, AResumedLevelLooksAsItWasLeftAndSavesTheSameChoices) {
  const PolicyRun straight = PlayLevelUnder("take", Tessel::TypeLevel::BOOK_BEAUTY);
  const PolicyRun resumed = PlayLevelUnder("take", Tessel::TypeLevel::BOOK_BEAUTY, 11);
  if (HasFailure()) return;
  ASSERT_FALSE(straight.slots.empty());
  EXPECT_EQ(resumed.slots, straight.slots);
}

}  // namespace
