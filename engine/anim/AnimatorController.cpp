#include "engine/anim/AnimatorController.h"

namespace Engine {

namespace {
template <class List>
int IndexOf(const List& list, std::string_view name) {
  for (size_t i = 0; i < list.size(); ++i)
    if (list[i].name == name) return static_cast<int>(i);
  return -1;
}
}  // namespace

AnimatorTransition& AnimatorTransition::If(std::string parameter) {
  conditions.push_back({std::move(parameter), ConditionMode::If, 0});
  return *this;
}
AnimatorTransition& AnimatorTransition::IfNot(std::string parameter) {
  conditions.push_back({std::move(parameter), ConditionMode::IfNot, 0});
  return *this;
}
AnimatorTransition& AnimatorTransition::Greater(std::string parameter, float threshold) {
  conditions.push_back({std::move(parameter), ConditionMode::Greater, threshold});
  return *this;
}
AnimatorTransition& AnimatorTransition::Less(std::string parameter, float threshold) {
  conditions.push_back({std::move(parameter), ConditionMode::Less, threshold});
  return *this;
}
AnimatorTransition& AnimatorTransition::Equals(std::string parameter, float threshold) {
  conditions.push_back({std::move(parameter), ConditionMode::Equals, threshold});
  return *this;
}
AnimatorTransition& AnimatorTransition::NotEqual(std::string parameter, float threshold) {
  conditions.push_back({std::move(parameter), ConditionMode::NotEqual, threshold});
  return *this;
}
AnimatorTransition& AnimatorTransition::ExitTime(float normalizedTime) {
  hasExitTime = true;
  exitTime = normalizedTime;
  return *this;
}

AnimatorController& AnimatorController::AddBool(std::string name, bool defaultValue) {
  parameters.push_back({std::move(name), AnimatorParameterType::Bool, defaultValue ? 1.0f : 0.0f});
  return *this;
}
AnimatorController& AnimatorController::AddTrigger(std::string name) {
  parameters.push_back({std::move(name), AnimatorParameterType::Trigger, 0});
  return *this;
}
AnimatorController& AnimatorController::AddInt(std::string name, int defaultValue) {
  parameters.push_back({std::move(name), AnimatorParameterType::Int, static_cast<float>(defaultValue)});
  return *this;
}
AnimatorController& AnimatorController::AddFloat(std::string name, float defaultValue) {
  parameters.push_back({std::move(name), AnimatorParameterType::Float, defaultValue});
  return *this;
}

AnimatorState& AnimatorController::AddState(std::string name, AnimationClipPtr clip, float speed) {
  AnimatorState& state = states.emplace_back();
  state.name = std::move(name);
  state.clip = std::move(clip);
  state.speed = speed;
  return state;
}

AnimatorTransition& AnimatorController::AddTransition(std::string from, std::string to) {
  AnimatorTransition& t = transitions.emplace_back();
  t.from = std::move(from);
  t.to = std::move(to);
  return t;
}

int AnimatorController::FindParameter(std::string_view name) const { return IndexOf(parameters, name); }
int AnimatorController::FindState(std::string_view name) const { return IndexOf(states, name); }

}  // namespace Engine
