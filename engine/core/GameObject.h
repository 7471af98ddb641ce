#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Transform.h"

namespace Engine {

class Scene;

// A named node of the scene tree. It owns its components (the transform is always the first)
// and its children; its scene owns it when it is a root.
class GameObject : public Object {
 public:
  // Makes an object under parent, or as a root of the world's target scene when parent is null.
  // With rect = true its transform is a RectTransform (UI elements).
  static GameObject& Create(std::string name, GameObject* parent = nullptr, bool rect = false);

  ~GameObject() override;

  std::string name;
  std::string tag;

  Transform& transform() const { return *transformPtr; }
  RectTransform* rectTransform() const;
  GameObject* parent() const { return parentPtr; }
  Scene* scene() const { return scenePtr; }
  const std::vector<std::unique_ptr<GameObject>>& children() const { return childList; }
  std::string Path() const;  // names from the root, joined by '/'

  bool activeSelf() const { return activeFlag; }
  bool activeInHierarchy() const { return activeInTree; }
  void SetActive(bool active);

  // Keeps the world position unless worldPositionStays is false.
  void SetParent(GameObject* newParent, bool worldPositionStays = true);
  void SetSiblingIndex(int index);
  int GetSiblingIndex() const;

  template <class T, class... Args>
  T& AddComponent(Args&&... args) {
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *owned;
    Attach(std::move(owned));
    return ref;
  }
  template <class T>
  T* GetComponent() const {
    for (auto& c : components)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->pendingDestroy) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (auto& c : components)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->pendingDestroy) out.push_back(t);
    return out;
  }
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInTree) return nullptr;
    if (auto* t = GetComponent<T>()) return t;
    for (auto& child : childList)
      if (auto* t = child->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
    if (!includeInactive && !activeInTree) return;
    for (auto* t : GetComponents<T>()) out.push_back(t);
    for (auto& child : childList) child->GetComponentsInChildren<T>(out, includeInactive);
  }
  const std::vector<std::unique_ptr<Component>>& Components() const { return components; }

  // Calls the named operation on every component that offers it; true if any did.
  bool SendMessage(std::string_view operation);

  GameObject* FindChild(std::string_view path) const;  // "a/b" relative to this object

  bool IsPendingDestroy() const { return pendingDestroy; }

 private:
  friend class World;
  friend class Scene;
  friend class Transform;
  friend class Component;

  GameObject(std::string name, bool rect);
  void Attach(std::unique_ptr<Component> component);
  void RefreshActivation();
  void RunActivation(Component& c);
  void RunDeactivation(Component& c);
  std::unique_ptr<GameObject> Detach();
  void AdoptChild(std::unique_ptr<GameObject> child, int index = -1);
  void SetSceneRecursive(Scene* scene);
  bool ParentActive() const;

  std::vector<std::unique_ptr<Component>> components;
  std::vector<std::unique_ptr<GameObject>> childList;
  Transform* transformPtr = nullptr;
  GameObject* parentPtr = nullptr;
  Scene* scenePtr = nullptr;
  bool activeFlag = true;
  bool activeInTree = false;
  bool pendingDestroy = false;
  bool destroyStarted = false;
};

template <class T>
T* Component::GetComponent() const {
  return owner->GetComponent<T>();
}

}  // namespace Engine
