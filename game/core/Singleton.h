#pragma once

#include <typeinfo>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/World.h"
#include "game/core/SingletonAttribute.h"
#include "game/core/TypeName.h"

namespace Tessel {

// Base of a scene-wide service found by type: `class SoundManager : public Singleton<SoundManager>`.
// Instance() finds the one object of type T in the loaded scenes (destroying any extra ones), or
// makes it from the template named by singletonAttributeOf<T>. An object created while another of
// its type exists destroys itself. Derived classes put their creation work in OnAwake and call
// Singleton<T>::OnDestroy when they override OnDestroy. A singleton that is also a screen names
// the screen base as Base: `class WaitingCanvas : public Singleton<WaitingCanvas, UICanvas>`.
template <class T, class Base = Engine::Component>
class Singleton : public Base {
 public:
  static T* Instance() {
    if (instantiated && instance) return instance.Get();
    SetInstance(FindOrCreate());
    return instance.Get();
  }
  static void SetInstance(T* value) {
    instance = value;
    instantiated = value != nullptr;
  }
  static bool Instantiated() { return instantiated; }

  bool IsDestroy() const { return isDestroy; }

  virtual void Init() {}

 protected:
  void Awake() override {
    isDestroy = false;
    if (Engine::World::Current().FindObjectsOfType<T>().size() > 1) {
      isDestroy = true;
      Engine::World::Current().Destroy(&this->gameObject());
    }
    OnAwake();
  }
  virtual void OnAwake() {}
  void OnDestroy() override {
    instantiated = false;
    if (instance.Get() == this) instance.Reset();
  }

 private:
  static T* FindOrCreate() {
    Engine::World& world = Engine::World::Current();
    const auto& attribute = singletonAttributeOf<T>;
    const std::vector<T*> found = world.FindObjectsOfType<T>();
    T* chosen = found.empty() ? CreateFromTemplate(world) : found.front();
    if (!chosen) return nullptr;
    for (size_t i = 1; i < found.size(); ++i) world.DestroyImmediate(&found[i]->gameObject());
    if (attribute && attribute->IsDontDestroy) world.DontDestroyOnLoad(&chosen->gameObject());
    return chosen;
  }
  static T* CreateFromTemplate(Engine::World& world) {
    const auto& attribute = singletonAttributeOf<T>;
    if (!attribute || attribute->Name.empty() || !world.templates.Has(attribute->Name)) return nullptr;
    Engine::GameObject* made = world.Instantiate(attribute->Name);
    T* component = made ? made->GetComponent<T>() : nullptr;
    if (component) made->name = TypeName::FullName(typeid(T));
    return component;
  }

  inline static Engine::Ref<T> instance;
  inline static bool instantiated = false;
  bool isDestroy = false;
};

}  // namespace Tessel
