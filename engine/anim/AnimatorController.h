#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationClip.h"

namespace Engine {

enum class AnimatorParameterType { Bool, Trigger, Int, Float };

struct AnimatorParameter {
  std::string name;
  AnimatorParameterType type = AnimatorParameterType::Bool;
  float defaultValue = 0;  // bools and triggers: non-zero is set; ints: rounded
};

enum class ConditionMode {
  If,     // bool is true, or trigger is set (a trigger is consumed by the transition it fires)
  IfNot,  // bool is false
  Greater,
  Less,
  Equals,
  NotEqual,
};

struct AnimatorCondition {
  std::string parameter;
  ConditionMode mode = ConditionMode::If;
  float threshold = 0;
};

struct AnimatorState {
  std::string name;
  AnimationClipPtr clip;  // may be null: an empty motion of one second
  float speed = 1;
  std::optional<bool> loop;  // overrides the clip's own loop flag when set
};

struct AnimatorTransition {
  std::string from;  // a state name, or AnimatorController::AnyState
  std::string to;
  std::vector<AnimatorCondition> conditions;
  bool hasExitTime = false;
  float exitTime = 1;                // in lengths of the source state's clip
  float offset = 0;                  // where the destination starts, in its lengths
  bool canTransitionToSelf = false;  // any-state transitions only

  AnimatorTransition& If(std::string parameter);
  AnimatorTransition& IfNot(std::string parameter);
  AnimatorTransition& Greater(std::string parameter, float threshold);
  AnimatorTransition& Less(std::string parameter, float threshold);
  AnimatorTransition& Equals(std::string parameter, float threshold);
  AnimatorTransition& NotEqual(std::string parameter, float threshold);
  AnimatorTransition& ExitTime(float normalizedTime);
};

// A state machine as data: parameters, states with clips, transitions and a default state.
// Content builds one in code and shares it between every animator that uses it.
struct AnimatorController {
  static constexpr std::string_view AnyState = "Any State";

  std::vector<AnimatorParameter> parameters;
  std::vector<AnimatorState> states;
  std::vector<AnimatorTransition> transitions;  // tried in this order, any-state ones first
  std::string defaultState;                     // empty = the first state

  AnimatorController& AddBool(std::string name, bool defaultValue = false);
  AnimatorController& AddTrigger(std::string name);
  AnimatorController& AddInt(std::string name, int defaultValue = 0);
  AnimatorController& AddFloat(std::string name, float defaultValue = 0);
  AnimatorState& AddState(std::string name, AnimationClipPtr clip, float speed = 1);
  AnimatorTransition& AddTransition(std::string from, std::string to);

  int FindParameter(std::string_view name) const;  // -1 if none
  int FindState(std::string_view name) const;      // -1 if none
};

using AnimatorControllerPtr = std::shared_ptr<const AnimatorController>;

}  // namespace Engine
