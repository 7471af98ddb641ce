#pragma once

#include <map>
#include <vector>

namespace Common::FSM {

class FSM;
class FSMAction;

// A state of a machine: its id, the events that lead away from it, and its actions in calling
// order. It does not own the actions; whoever builds the machine keeps them alive.
class FSMState {
 public:
  FSMState(int id, FSM& owner) : id(id), owner(&owner) {}
  FSMState(const FSMState&) = delete;
  FSMState& operator=(const FSMState&) = delete;

  // One destination per event: a second one for the same event is an error and is dropped.
  void AddTransition(int eventId, FSMState& destinationState);
  FSMState* GetTransition(int eventId) const;

  // Appends the action. An action already in the list is not added again; one built for
  // another state is added all the same. Both are warned about.
  void AddAction(FSMAction& action);
  // Removes the action, leaving it first (OnExit) when it belongs to the machine's current
  // state. False when it was not in this state's list.
  bool RemoveAction(FSMAction& action);
  const std::vector<FSMAction*>& GetActions() const { return actions; }

  void SendEvent(int eventId);
  int GetId() const { return id; }
  FSM& GetOwner() const { return *owner; }

 private:
  int id;
  FSM* owner;
  std::map<int, FSMState*> transitionMap;
  std::vector<FSMAction*> actions;
};

}  // namespace Common::FSM
