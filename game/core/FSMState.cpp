#include "game/core/FSMState.h"

#include <algorithm>
#include <string>
#include <typeinfo>

#include "engine/core/Log.h"
#include "game/core/FSM.h"
#include "game/core/FSMAction.h"
#include "game/core/TypeName.h"

namespace Common::FSM {

using Engine::Log;

void FSMState::AddTransition(int eventId, FSMState& destinationState) {
  if (transitionMap.contains(eventId)) {
    Log::Error("state " + std::to_string(id) + " already contains transition for " + std::to_string(eventId));
    return;
  }
  transitionMap.emplace(eventId, &destinationState);
}

FSMState* FSMState::GetTransition(int eventId) const {
  auto found = transitionMap.find(eventId);
  return found == transitionMap.end() ? nullptr : found->second;
}

void FSMState::AddAction(FSMAction& action) {
  const std::string className = Tessel::TypeName::ShortName(typeid(action));
  if (std::ranges::find(actions, &action) != actions.end()) {
    Log::Warning("This state already contains " + className);
    return;
  }
  if (&action.GetOwner() != this) Log::Warning("This state doesn't own " + className);
  actions.push_back(&action);
}

bool FSMState::RemoveAction(FSMAction& action) {
  if (FSMState* current = owner->CurrentState()) {
    const auto& currentActions = current->GetActions();
    if (std::ranges::find(currentActions, &action) != currentActions.end()) action.OnExit();
  }
  return std::erase(actions, &action) > 0;
}

void FSMState::SendEvent(int eventId) { owner->SendEvent(eventId); }

}  // namespace Common::FSM
