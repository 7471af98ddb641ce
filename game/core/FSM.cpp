#include "game/core/FSM.h"

#include <utility>

#include "engine/core/Log.h"
#include "game/core/FSMAction.h"

namespace Common::FSM {

using Engine::Log;

namespace {
// Stateless, so every machine shares them.
void EnterProcessor(FSMAction& action) { action.OnEnter(); }
void UpdateProcessor(FSMAction& action) { action.OnUpdate(); }
void LateUpdateProcessor(FSMAction& action) { action.OnLateUpdate(); }
void FixedUpdateProcessor(FSMAction& action) { action.OnFixedUpdate(); }
void ExitProcessor(FSMAction& action) { action.OnExit(); }
}  // namespace

FSM::FSM(std::string name) : name(std::move(name)) {}

FSM::~FSM() = default;

FSMState* FSM::AddState(int id) {
  if (stateMap.contains(id)) {
    Log::Warning("The FSM already contains: " + std::to_string(id));
    return nullptr;
  }
  auto state = std::make_unique<FSMState>(id, *this);
  FSMState* added = state.get();
  stateMap.emplace(id, std::move(state));
  return added;
}

void FSM::Start(int stateId) {
  auto found = stateMap.find(stateId);
  if (found == stateMap.end()) {
    Log::Warning("The FSM doesn't contain: " + std::to_string(stateId));
    return;
  }
  ChangeToState(*found->second);
}

void FSM::ChangeToState(FSMState& state) {
  if (currentState) ProcessStateAction(*currentState, ExitProcessor);
  currentState = &state;
  ProcessStateAction(state, EnterProcessor);
}

void FSM::Update() {
  if (currentState) ProcessStateAction(*currentState, UpdateProcessor);
}

void FSM::LateUpdate() {
  if (currentState) ProcessStateAction(*currentState, LateUpdateProcessor);
}

void FSM::FixedUpdate() {
  if (currentState) ProcessStateAction(*currentState, FixedUpdateProcessor);
}

void FSM::SendEvent(int eventId) {
  if (!currentState) {
    Log::Warning("The FSM " + name + " has no current state; event " + std::to_string(eventId) +
                 " is ignored");
    return;
  }
  if (FSMState* destination = ResolveTransition(eventId)) {
    ChangeToState(*destination);
    return;
  }
  Log::Warning("The current state " + std::to_string(currentState->GetId()) + " of FSM " + name +
               " has no transition for event " + std::to_string(eventId));
}

int FSM::GetCurrentState() const { return currentState ? currentState->GetId() : -1; }

FSMState* FSM::ResolveTransition(int eventId) const {
  return currentState ? currentState->GetTransition(eventId) : nullptr;
}

void FSM::ProcessStateAction(FSMState& state, StateActionProcessor processor) {
  const auto& actions = state.GetActions();
  if (actions.empty()) return;
  const FSMState* remembered = currentState;
  for (size_t i = 0; i < actions.size(); ++i) {
    if (currentState != remembered) return;
    processor(*actions[i]);
  }
}

}  // namespace Common::FSM
