#pragma once

#include <initializer_list>
#include <string_view>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"

namespace Engine {

class GameObject;
class Transform;
class World;

// Behaviour attached to a game object. The engine calls, in this order over a component's life:
// Awake (first time its object is active in the hierarchy), OnEnable (each time it becomes
// active and enabled), Start (once, before its first Update), Update / LateUpdate / FixedUpdate
// every frame while active and enabled, OnDisable, and OnDestroy (only if it was awoken).
class Component : public Object {
 public:
  ~Component() override;

  GameObject& gameObject() const { return *owner; }
  Transform& transform() const;

  bool IsEnabled() const { return enabledSelf; }
  void SetEnabled(bool enabled);
  bool IsActiveAndEnabled() const { return callbacksEnabled; }

  template <class T>
  T* GetComponent() const;

  // Animation events and designer bindings call operations by name. A component that offers
  // named operations overrides this with a lookup in its own table (see OperationTable).
  virtual bool Invoke(std::string_view operation) { return false; }

  // Timed routines belong to this component: they stop when it is destroyed or its object is
  // deactivated, so a routine never resumes on a dead object.
  RoutineHandle StartRoutine(Routine routine);
  void StopRoutine(RoutineHandle& handle);
  void StopAllRoutines();

 protected:
  Component() = default;

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void FixedUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}

 private:
  friend class GameObject;
  friend class World;

  GameObject* owner = nullptr;
  bool enabledSelf = true;
  bool awoken = false;
  bool started = false;
  bool callbacksEnabled = false;  // OnEnable ran and OnDisable has not
  bool pendingDestroy = false;
  bool waitingForBuild = false;
  bool pendingDestroyDone = false;  // OnDestroy has run
  int liveSlot = -1;                // index in the world's update list while enabled
};

// A static table of named operations for one component class:
//   static const OperationTable<Eye> ops{{"Blink", &Eye::Blink}, {"Open", &Eye::Open}};
//   bool Invoke(std::string_view op) override { return ops.Call(*this, op); }
template <class T>
class OperationTable {
 public:
  struct Entry {
    std::string_view name;
    void (T::*method)();
  };
  OperationTable(std::initializer_list<Entry> list) : entries(list) {}
  bool Has(std::string_view name) const {
    for (const auto& e : entries)
      if (e.name == name) return true;
    return false;
  }
  bool Call(T& target, std::string_view name) const {
    for (const auto& e : entries) {
      if (e.name == name) {
        (target.*e.method)();
        return true;
      }
    }
    return false;
  }

 private:
  std::vector<Entry> entries;
};

}  // namespace Engine
