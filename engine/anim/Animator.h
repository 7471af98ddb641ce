#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationDriver.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/ClipPlayer.h"
#include "engine/anim/OnceFilter.h"
#include "engine/core/Component.h"

namespace Engine {

class AnimatorSystem;

// Runs an AnimatorController on its object: parameters, the current state's clip (tracks and
// events) and transitions, in the frame loop's animation phase while enabled. Transitions are
// tried after the state has advanced, in the controller's order, and switch at once: the new
// state's pose and its events at the start time come in the same frame. With no time passing
// (paused, speed 0) the animator stands still, transitions included.
class Animator : public Component, public AnimationDriver {
 public:
  Animator() = default;
  explicit Animator(AnimatorControllerPtr controller);
  ~Animator() override;

  float speed = 1;
  bool updateUnscaled = false;  // follow real time, for screens that animate while the game is paused
  // When false, disabling the animator (or its object) returns it to the default state and the
  // parameters to their defaults, as a fresh animator would be.
  bool keepStateOnDisable = false;

  // Sets the controller, resets the parameters and enters the default state.
  void SetController(AnimatorControllerPtr controller);
  const AnimatorController* controller() const { return controllerPtr.get(); }

  // Unknown names and wrong types are warned about (once per name) and ignored.
  void SetBool(std::string_view name, bool value);
  bool GetBool(std::string_view name) const;
  void SetTrigger(std::string_view name);
  void ResetTrigger(std::string_view name);
  void SetInteger(std::string_view name, int value);
  int GetInteger(std::string_view name) const;
  void SetFloat(std::string_view name, float value);
  float GetFloat(std::string_view name) const;
  bool HasParameter(std::string_view name) const;

  // Switches to the state now; it starts playing at normalizedTime in the next animation phase.
  void Play(std::string_view stateName, float normalizedTime = 0);
  const std::string& GetCurrentStateName() const;
  bool IsInState(std::string_view stateName) const {
    return currentState >= 0 && GetCurrentStateName() == stateName;
  }
  // Time in the current state in lengths of its clip, not wrapped (2.25 = a quarter into the third loop).
  float normalizedTime() const { return currentState >= 0 ? player.normalizedTime() : 0; }

  void Advance(float scaledDelta, float unscaledDelta) override;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  struct ParameterValue {
    bool flag = false;
    int integer = 0;
    float number = 0;
  };
  struct Condition {
    int parameter;
    ConditionMode mode;
    float threshold;
  };
  struct Transition {
    int from;  // -1 = any state
    int to;
    int firstCondition;
    int conditionCount;
    bool hasExitTime;
    float exitTime;
    float offset;
    bool canTransitionToSelf;
  };

  void Resolve();
  bool ResolveTransition(const AnimatorTransition& source, int from);
  void ResetParameters();
  void Enter(int state, float normalizedTime);
  void EnterDefault();
  // The index of the named parameter if it has one of the given types; warns otherwise.
  int Parameter(std::string_view name, std::initializer_list<AnimatorParameterType> types) const;
  AnimatorParameterType TypeOf(int parameter) const { return controllerPtr->parameters[parameter].type; }
  bool Holds(const Condition& condition) const;
  bool ExitTimeReached(const Transition& t) const;
  const Transition* FindTransition() const;
  void Fire(const Transition& t);

  AnimatorControllerPtr controllerPtr;
  std::vector<ParameterValue> values;
  std::vector<Condition> conditions;
  std::vector<Transition> transitions;  // any-state ones first
  int defaultState = -1;
  int currentState = -1;
  ClipPlayer player;
  AnimatorSystem* system = nullptr;  // set while registered
  mutable OnceFilter parameterWarnings;
  OnceFilter stateWarnings;
};

}  // namespace Engine
