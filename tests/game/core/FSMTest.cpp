#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "game/core/FSM.h"
#include "game/core/FSMAction.h"
#include "game/core/FSMState.h"
#include "tests/game/data/DataTestWorld.h"

namespace Common::FSM::Testing {
namespace {

using Engine::LogLevel;
using Lines = std::vector<std::string>;

// Writes "name.call" for every call it gets; a test can hook any call to do more.
class RecordingAction : public FSMAction {
 public:
  RecordingAction(FSMState& owner, std::string name, Lines& lines)
      : FSMAction(owner), name(std::move(name)), lines(&lines) {}
  std::function<void()> onEnter, onUpdate, onExit;

  void OnEnter() override { Record("enter", onEnter); }
  void OnUpdate() override { Record("update", onUpdate); }
  void OnLateUpdate() override { Record("late", nullptr); }
  void OnFixedUpdate() override { Record("fixed", nullptr); }
  void OnExit() override { Record("exit", onExit); }

 private:
  void Record(const char* call, const std::function<void()>& hook) {
    lines->push_back(name + "." + call);
    if (hook) hook();
  }
  std::string name;
  Lines* lines;
};

// Members are public so the table cases (lambdas outside the fixture) can reach them.
class FSMTest : public ::testing::Test {
 public:
  FSMTest() { Engine::Log::SetEnabled(true); }

  // A new machine with no states, for the next case of a table.
  void Reset() {
    lines.clear();
    actions.clear();
    machinePtr = std::make_unique<FSM>("test");
  }

  // A state with id `id` holding one recording action per name.
  FSMState& State(int id, std::initializer_list<const char*> names) {
    FSMState* state = machinePtr->AddState(id);
    for (const char* name : names) {
      actions.push_back(std::make_unique<RecordingAction>(*state, name, lines));
      state->AddAction(*actions.back());
    }
    return *state;
  }
  RecordingAction& Action(size_t index) { return *actions.at(index); }

  Tessel::Testing::LogCapture logs;
  Lines lines;
  std::vector<std::unique_ptr<RecordingAction>> actions;
  std::unique_ptr<FSM> machinePtr = std::make_unique<FSM>("test");
  FSM& machine() { return *machinePtr; }
};

TEST_F(FSMTest, AStatelessMachineIgnoresThePerFrameCalls) {
  State(1, {"a"});
  machine().Update();
  machine().LateUpdate();
  machine().FixedUpdate();
  EXPECT_TRUE(lines.empty());
  EXPECT_EQ(machine().CurrentState(), nullptr);

  machine().Start(1);
  machine().Update();
  machine().LateUpdate();
  machine().FixedUpdate();
  EXPECT_EQ(lines, (Lines{"a.enter", "a.update", "a.late", "a.fixed"}));
  EXPECT_EQ(machine().GetCurrentState(), 1);
}

TEST_F(FSMTest, ChangingToTheCurrentStateExitsAndReentersEveryAction) {
  FSMState& a = State(1, {"a1", "a2"});
  machine().ChangeToState(a);
  lines.clear();
  machine().ChangeToState(a);
  EXPECT_EQ(lines, (Lines{"a1.exit", "a2.exit", "a1.enter", "a2.enter"}));
}

TEST_F(FSMTest, ExitPassSeesTheOldStateAsCurrent) {
  FSMState& a = State(1, {"a"});
  FSMState& b = State(2, {"b"});
  machine().ChangeToState(a);
  int currentDuringExit = -1;
  Action(0).onExit = [&] { currentDuringExit = machine().GetCurrentState(); };
  machine().ChangeToState(b);
  EXPECT_EQ(currentDuringExit, 1);
  EXPECT_EQ(machine().GetCurrentState(), 2);
}

// A change made by an action ends the pass it was made in: later actions of that state miss
// the call, while the nested change has already exited and entered in full.
struct NestedChangeCase {
  const char* what;
  std::function<void(FSMTest&, FSM&, FSMState&, FSMState&)> run;
  Lines expected;
};

TEST_F(FSMTest, AChangeDuringAPassEndsThatPass) {
  const std::vector<NestedChangeCase> cases = {
      {"during enter",
       [](FSMTest& t, FSM& m, FSMState& a, FSMState& b) {
         t.Action(0).onEnter = [&] { m.ChangeToState(b); };
         m.ChangeToState(a);
       },
       {"a1.enter", "a1.exit", "a2.exit", "b1.enter", "b2.enter"}},
      {"during update",
       [](FSMTest& t, FSM& m, FSMState& a, FSMState& b) {
         m.ChangeToState(a);
         t.lines.clear();
         t.Action(0).onUpdate = [&] { m.ChangeToState(b); };
         m.Update();
       },
       {"a1.update", "a1.exit", "a2.exit", "b1.enter", "b2.enter"}},
      {"during exit",
       [](FSMTest& t, FSM& m, FSMState& a, FSMState& b) {
         m.ChangeToState(a);
         t.lines.clear();
         bool once = true;
         t.Action(0).onExit = [&, once]() mutable {
           if (std::exchange(once, false)) m.ChangeToState(b);
         };
         m.ChangeToState(a);
       },
       // The nested change exits a1 and a2 and enters b; the outer exit pass stops, and the
       // outer change then re-enters a.
       {"a1.exit", "a1.exit", "a2.exit", "b1.enter", "b2.enter", "a1.enter", "a2.enter"}},
  };
  for (const NestedChangeCase& c : cases) {
    Reset();
    FSMState& a = State(1, {"a1", "a2"});
    FSMState& b = State(2, {"b1", "b2"});
    c.run(*this, machine(), a, b);
    EXPECT_EQ(lines, c.expected) << c.what;
  }
}

TEST_F(FSMTest, AnActionAppendedDuringAPassIsReachedInThatPass) {
  FSMState& a = State(1, {"a1"});
  machine().ChangeToState(a);
  lines.clear();
  RecordingAction late(a, "late", lines);
  Action(0).onUpdate = [&] {
    if (a.GetActions().size() == 1) a.AddAction(late);
  };
  machine().Update();
  EXPECT_EQ(lines, (Lines{"a1.update", "late.update"}));
}

TEST_F(FSMTest, EventsFollowTransitionsAndTheFirstDestinationStays) {
  FSMState& a = State(1, {"a"});
  FSMState& b = State(2, {"b"});
  FSMState& c = State(3, {"c"});
  a.AddTransition(5, b);
  a.AddTransition(5, c);
  EXPECT_EQ(a.GetTransition(5), &b);
  EXPECT_EQ(a.GetTransition(6), nullptr);
  machine().ChangeToState(a);
  lines.clear();
  a.SendEvent(5);
  EXPECT_EQ(lines, (Lines{"a.exit", "b.enter"}));
  EXPECT_TRUE(logs.Contains(LogLevel::Error, "state 1 already contains transition for 5"));
}

// Misuse is logged and ignored.
struct MisuseCase {
  const char* what;
  std::function<void(FSMTest&, FSM&)> misuse;
  LogLevel level;
  std::string text;
  std::function<void(FSMTest&, FSM&)> check;
};

TEST_F(FSMTest, MisuseIsLoggedAndIgnored) {
  const std::vector<MisuseCase> cases = {
      {"duplicate state id", [](FSMTest& t, FSM& m) { EXPECT_EQ(m.AddState(1), nullptr); }, LogLevel::Warning,
       "The FSM already contains: 1",
       [](FSMTest& t, FSM& m) {
         m.Start(1);
         EXPECT_EQ(t.lines, (Lines{"a.enter"})) << "the first state stays";
       }},
      {"unknown start state", [](FSMTest& t, FSM& m) { m.Start(9); }, LogLevel::Warning,
       "The FSM doesn't contain: 9", [](FSMTest& t, FSM& m) { EXPECT_EQ(m.CurrentState(), nullptr); }},
      {"event without transition",
       [](FSMTest& t, FSM& m) {
         m.Start(1);
         m.SendEvent(5);
       },
       LogLevel::Warning, "The current state 1 of FSM test has no transition for event 5",
       [](FSMTest& t, FSM& m) {
         EXPECT_EQ(m.GetCurrentState(), 1);
         EXPECT_EQ(t.lines, (Lines{"a.enter"}));
       }},
      {"action added twice", [](FSMTest& t, FSM& m) { t.Action(0).GetOwner().AddAction(t.Action(0)); },
       LogLevel::Warning, "This state already contains RecordingAction",
       [](FSMTest& t, FSM& m) { EXPECT_EQ(t.Action(0).GetOwner().GetActions().size(), 1u); }},
      {"action of another state", [](FSMTest& t, FSM& m) { m.AddState(2)->AddAction(t.Action(0)); },
       LogLevel::Warning, "This state doesn't own RecordingAction",
       [](FSMTest& t, FSM& m) {
         m.Start(2);
         EXPECT_EQ(t.lines, (Lines{"a.enter"})) << "added all the same";
       }},
  };
  for (const MisuseCase& c : cases) {
    Reset();
    State(1, {"a"});
    const size_t before = logs.Lines().size();
    c.misuse(*this, machine());
    ASSERT_EQ(logs.Lines().size(), before + 1) << c.what;
    EXPECT_EQ(logs.Lines().back().level, c.level) << c.what;
    EXPECT_EQ(logs.Lines().back().text, c.text) << c.what;
    c.check(*this, machine());
  }
}

TEST_F(FSMTest, RemovingAnActionOfTheCurrentStateExitsItFirst) {
  FSMState& a = State(1, {"a1", "a2"});
  FSMState& b = State(2, {"b"});
  machine().ChangeToState(a);
  lines.clear();

  EXPECT_TRUE(a.RemoveAction(Action(0)));
  EXPECT_TRUE(b.RemoveAction(Action(2)));
  EXPECT_FALSE(b.RemoveAction(Action(1))) << "not in that state's list";
  EXPECT_EQ(lines, (Lines{"a1.exit", "a2.exit"}))
      << "an action of the current state is exited before removal, wherever it is removed from";
  EXPECT_EQ(a.GetActions().size(), 1u);
  EXPECT_TRUE(b.GetActions().empty());

  machine().Update();
  EXPECT_EQ(lines.back(), "a2.update");
}

}  // namespace
}  // namespace Common::FSM::Testing
