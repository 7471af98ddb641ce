#pragma once

namespace Common::FSM {

class FSMState;

// One piece of behaviour of a state. The machine calls it when its state is entered and left
// and on each of the engine's three per-frame calls while its state is current; every call does
// nothing unless a subclass overrides it.
class FSMAction {
 public:
  explicit FSMAction(FSMState& owner) : owner(&owner) {}
  virtual ~FSMAction() = default;
  FSMAction(const FSMAction&) = delete;
  FSMAction& operator=(const FSMAction&) = delete;

  FSMState& GetOwner() const { return *owner; }

  virtual void OnEnter() {}
  virtual void OnUpdate() {}
  virtual void OnLateUpdate() {}
  virtual void OnFixedUpdate() {}
  virtual void OnExit() {}

 private:
  FSMState* owner;
};

}  // namespace Common::FSM
