#include "engine/anim/Animator.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/AnimatorSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace Engine {

namespace {
const char* TypeName(AnimatorParameterType type) {
  switch (type) {
    case AnimatorParameterType::Bool:
      return "bool";
    case AnimatorParameterType::Trigger:
      return "trigger";
    case AnimatorParameterType::Int:
      return "int";
    case AnimatorParameterType::Float:
      return "float";
  }
  return "parameter";
}

template <class T>
bool Compare(T value, ConditionMode mode, T threshold) {
  switch (mode) {
    case ConditionMode::Greater:
      return value > threshold;
    case ConditionMode::Less:
      return value < threshold;
    case ConditionMode::Equals:
      return value == threshold;
    case ConditionMode::NotEqual:
      return value != threshold;
    default:
      return false;
  }
}
}  // namespace

Animator::Animator(AnimatorControllerPtr controller) { SetController(std::move(controller)); }

Animator::~Animator() {
  if (system) system->Unregister(this);
}

void Animator::SetController(AnimatorControllerPtr controller) {
  controllerPtr = std::move(controller);
  Resolve();
  ResetParameters();
  EnterDefault();
}

// Names become indices once, so a frame compares numbers only. Broken links are reported here.
void Animator::Resolve() {
  conditions.clear();
  transitions.clear();
  defaultState = currentState = -1;
  if (!controllerPtr) return;
  const AnimatorController& c = *controllerPtr;
  if (c.states.empty()) return;
  defaultState = c.defaultState.empty() ? 0 : c.FindState(c.defaultState);
  if (defaultState < 0) {
    Log::Warning("Animator: no default state '" + c.defaultState + "', using '" + c.states[0].name + "'");
    defaultState = 0;
  }
  for (const AnimatorTransition& t : c.transitions)
    if (t.from == AnimatorController::AnyState) ResolveTransition(t, -1);
  for (const AnimatorTransition& t : c.transitions) {
    if (t.from == AnimatorController::AnyState) continue;
    const int from = c.FindState(t.from);
    if (from < 0)
      Log::Warning("Animator: transition from unknown state '" + t.from + "' ignored");
    else
      ResolveTransition(t, from);
  }
}

bool Animator::ResolveTransition(const AnimatorTransition& source, int from) {
  const AnimatorController& c = *controllerPtr;
  const std::string label = "Animator: transition '" + source.from + "' -> '" + source.to + "'";
  const int to = c.FindState(source.to);
  if (to < 0) {
    Log::Warning(label + " ignored: no such destination state");
    return false;
  }
  if (source.conditions.empty() && !source.hasExitTime) {
    Log::Warning(label + " ignored: it has neither conditions nor an exit time");
    return false;
  }
  const size_t first = conditions.size();
  for (const AnimatorCondition& condition : source.conditions) {
    const int parameter = c.FindParameter(condition.parameter);
    if (parameter < 0) {
      Log::Warning(label + " ignored: no parameter '" + condition.parameter + "'");
      conditions.resize(first);
      return false;
    }
    conditions.push_back({parameter, condition.mode, condition.threshold});
  }
  transitions.push_back({from, to, static_cast<int>(first), static_cast<int>(conditions.size() - first),
                         source.hasExitTime, source.exitTime, source.offset, source.canTransitionToSelf});
  return true;
}

void Animator::ResetParameters() {
  values.clear();
  if (!controllerPtr) return;
  for (const AnimatorParameter& p : controllerPtr->parameters) {
    ParameterValue v;
    v.flag = p.defaultValue != 0;
    v.integer = static_cast<int>(std::lround(p.defaultValue));
    v.number = p.defaultValue;
    values.push_back(v);
  }
}

void Animator::Enter(int state, float normalizedTime) {
  const AnimatorState& s = controllerPtr->states[state];
  currentState = state;
  player.Start(s.clip, s.loop.value_or(s.clip ? s.clip->loop : false), normalizedTime);
}

void Animator::EnterDefault() {
  if (defaultState >= 0)
    Enter(defaultState, 0);
  else {
    currentState = -1;
    player.Stop();
  }
}

void Animator::OnEnable() {
  World::Current().animators.Register(this);
  system = &World::Current().animators;
  if (currentState < 0) EnterDefault();
}

void Animator::OnDisable() {
  if (system) system->Unregister(this);
  system = nullptr;
  if (keepStateOnDisable) return;
  currentState = -1;
  player.Stop();
  ResetParameters();
}

// ----- parameters -----

int Animator::Parameter(std::string_view name, std::initializer_list<AnimatorParameterType> types) const {
  const int index = controllerPtr ? controllerPtr->FindParameter(name) : -1;
  if (index >= 0 && std::find(types.begin(), types.end(), TypeOf(index)) != types.end()) return index;
  if (parameterWarnings.First(name)) {
    const std::string where =
        "Animator on '" + gameObject().name + "': parameter '" + std::string(name) + "'";
    Log::Warning(index < 0
                     ? where + " does not exist"
                     : where + " is a " + TypeName(TypeOf(index)) + ", not a " + TypeName(*types.begin()));
  }
  return -1;
}

void Animator::SetBool(std::string_view name, bool value) {
  if (int i = Parameter(name, {AnimatorParameterType::Bool}); i >= 0) values[i].flag = value;
}
bool Animator::GetBool(std::string_view name) const {
  const int i = Parameter(name, {AnimatorParameterType::Bool, AnimatorParameterType::Trigger});
  return i >= 0 && values[i].flag;
}
void Animator::SetTrigger(std::string_view name) {
  if (int i = Parameter(name, {AnimatorParameterType::Trigger}); i >= 0) values[i].flag = true;
}
void Animator::ResetTrigger(std::string_view name) {
  if (int i = Parameter(name, {AnimatorParameterType::Trigger}); i >= 0) values[i].flag = false;
}
void Animator::SetInteger(std::string_view name, int value) {
  if (int i = Parameter(name, {AnimatorParameterType::Int}); i >= 0) values[i].integer = value;
}
int Animator::GetInteger(std::string_view name) const {
  const int i = Parameter(name, {AnimatorParameterType::Int});
  return i >= 0 ? values[i].integer : 0;
}
void Animator::SetFloat(std::string_view name, float value) {
  if (int i = Parameter(name, {AnimatorParameterType::Float}); i >= 0) values[i].number = value;
}
float Animator::GetFloat(std::string_view name) const {
  const int i = Parameter(name, {AnimatorParameterType::Float});
  return i >= 0 ? values[i].number : 0;
}
bool Animator::HasParameter(std::string_view name) const {
  return controllerPtr && controllerPtr->FindParameter(name) >= 0;
}

// ----- states -----

void Animator::Play(std::string_view stateName, float normalizedTime) {
  const int state = controllerPtr ? controllerPtr->FindState(stateName) : -1;
  if (state < 0) {
    if (stateWarnings.First(stateName))
      Log::Warning("Animator on '" + gameObject().name + "': Play of unknown state '" +
                   std::string(stateName) + "'");
    return;
  }
  Enter(state, normalizedTime);
}

const std::string& Animator::GetCurrentStateName() const {
  static const std::string none;
  return currentState >= 0 ? controllerPtr->states[currentState].name : none;
}

void Animator::Advance(float scaledDelta, float unscaledDelta) {
  if (currentState < 0 || gameObject().IsPendingDestroy()) return;
  const float delta =
      (updateUnscaled ? unscaledDelta : scaledDelta) * speed * controllerPtr->states[currentState].speed;
  if (delta <= 0 && !player.IsStarting()) return;
  if (!player.Advance(*this, delta)) return;
  if (const Transition* t = FindTransition()) Fire(*t);
}

bool Animator::Holds(const Condition& condition) const {
  const ParameterValue& v = values[condition.parameter];
  switch (TypeOf(condition.parameter)) {
    case AnimatorParameterType::Bool:
    case AnimatorParameterType::Trigger:
      if (condition.mode == ConditionMode::If) return v.flag;
      if (condition.mode == ConditionMode::IfNot) return !v.flag;
      return false;
    case AnimatorParameterType::Int:
      return Compare(v.integer, condition.mode, static_cast<int>(std::lround(condition.threshold)));
    case AnimatorParameterType::Float:
      return Compare(v.number, condition.mode, condition.threshold);
  }
  return false;
}

bool Animator::ExitTimeReached(const Transition& t) const {
  const float now = player.normalizedTime();
  // A looping state offers a fractional exit time once per loop; otherwise it stays open once reached.
  if (player.loop() && t.exitTime < 1)
    return std::floor(now - t.exitTime) > std::floor(player.previousNormalizedTime() - t.exitTime);
  return now >= t.exitTime;
}

const Animator::Transition* Animator::FindTransition() const {
  for (const Transition& t : transitions) {
    if (t.from >= 0 && t.from != currentState) continue;
    if (t.from < 0 && t.to == currentState && !t.canTransitionToSelf) continue;
    if (t.hasExitTime && !ExitTimeReached(t)) continue;
    const auto first = conditions.begin() + t.firstCondition;
    if (std::all_of(first, first + t.conditionCount, [this](const Condition& c) { return Holds(c); }))
      return &t;
  }
  return nullptr;
}

void Animator::Fire(const Transition& t) {
  const auto first = conditions.begin() + t.firstCondition;
  for (auto c = first; c != first + t.conditionCount; ++c)
    if (TypeOf(c->parameter) == AnimatorParameterType::Trigger) values[c->parameter].flag = false;
  Enter(t.to, t.offset);
  player.Advance(*this, 0);
}

}  // namespace Engine
