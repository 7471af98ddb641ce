#pragma once

#include <type_traits>
#include <unordered_map>
#include <vector>

namespace Engine {

class Canvas;
class CanvasGroup;
class GameObject;
class Graphic;
class ScrollView;
class World;

// The enabled UI components of a world by object, so the layout walk of every frame finds an
// object's graphic, group, scroll view and canvas with one lookup instead of searching its
// components. Components join in OnEnable and leave in OnDisable; one of each kind per object.
class UiRegistry {
 public:
  struct Parts {
    Graphic* graphic = nullptr;
    CanvasGroup* group = nullptr;
    ScrollView* scrollView = nullptr;
    Canvas* canvas = nullptr;
    bool Empty() const { return !graphic && !group && !scrollView && !canvas; }
  };

  static UiRegistry& Of(World& world);

  const Parts* Find(const GameObject& object) const {
    auto it = parts.find(&object);
    return it == parts.end() ? nullptr : &it->second;
  }
  const std::vector<Canvas*>& Canvases() const { return canvases; }  // in the order enabled

  // A component's place in its world's registry, from OnEnable to OnDisable.
  template <class T>
  class Membership {
   public:
    void Join(T& component, GameObject& object) {
      Leave(component, object);
      registry = &Of(CurrentWorld());
      registry->Add(component, object);
    }
    void Leave(T& component, GameObject& object) {
      if (registry) registry->Remove(component, object);
      registry = nullptr;
    }

   private:
    UiRegistry* registry = nullptr;
  };

 private:
  static World& CurrentWorld();

  template <class T>
  static T*& Slot(Parts& p) {
    if constexpr (std::is_same_v<T, Graphic>) return p.graphic;
    if constexpr (std::is_same_v<T, CanvasGroup>) return p.group;
    if constexpr (std::is_same_v<T, ScrollView>) return p.scrollView;
    if constexpr (std::is_same_v<T, Canvas>) return p.canvas;
  }
  template <class T>
  void Add(T& component, GameObject& object) {
    T*& slot = Slot<T>(parts[&object]);
    if (!slot) slot = &component;
    if constexpr (std::is_same_v<T, Canvas>) canvases.push_back(&component);
  }
  template <class T>
  void Remove(T& component, GameObject& object) {
    if constexpr (std::is_same_v<T, Canvas>) std::erase(canvases, &component);
    auto it = parts.find(&object);
    if (it == parts.end()) return;
    if (T*& slot = Slot<T>(it->second); slot == &component) slot = nullptr;
    if (it->second.Empty()) parts.erase(it);
  }

  std::unordered_map<const GameObject*, Parts> parts;
  std::vector<Canvas*> canvases;
};

}  // namespace Engine
