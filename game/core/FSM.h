#pragma once

#include <map>
#include <memory>
#include <string>

#include "game/core/FSMState.h"

namespace Common::FSM {

class FSMAction;

// Runs one kind of call (enter, update, late update, physics step or exit) on one action.
using StateActionProcessor = void (*)(FSMAction&);

// A finite-state machine with integer state ids. It forwards the engine's per-frame calls to the
// actions of its current state and runs their exit and enter calls when the state changes.
// Until Start or ChangeToState is called it has no state, and the per-frame calls do nothing.
// Misuse is logged as a warning and ignored.
class FSM {
 public:
  explicit FSM(std::string name);
  virtual ~FSM();
  FSM(const FSM&) = delete;
  FSM& operator=(const FSM&) = delete;

  const std::string& Name() const { return name; }

  // The new state, or null (with a warning) when the id is taken; the first state stays.
  FSMState* AddState(int id);
  void Start(int stateId);
  // Exit pass of the current state, then the enter pass of `state`, even when it is already
  // current.
  void ChangeToState(FSMState& state);

  void Update();
  void LateUpdate();
  void FixedUpdate();

  // Follows the current state's transition for the event; without one, warns and stays.
  void SendEvent(int eventId);
  // The current state's id; −1 before the first change, which callers avoid asking about.
  int GetCurrentState() const;
  FSMState* CurrentState() const { return currentState; }

 private:
  FSMState* ResolveTransition(int eventId) const;
  // Calls processor on the state's actions in order, stopping as soon as one of them changes
  // the current state. Actions appended meanwhile are reached in the same pass.
  void ProcessStateAction(FSMState& state, StateActionProcessor processor);

  std::string name;
  FSMState* currentState = nullptr;
  std::map<int, std::unique_ptr<FSMState>> stateMap;
};

}  // namespace Common::FSM
