#pragma once

#include <algorithm>
#include <vector>

#include "engine/core/World.h"

namespace Engine {

// The components of one kind that are active and enabled, in the order they were enabled.
// Components add themselves in OnEnable and leave in OnDisable, so a frame reads this list
// instead of walking the whole scene tree.
template <class T>
class EnabledList {
 public:
  static EnabledList& Current() { return World::Current().Subsystem<EnabledList<T>>(); }

  void Add(T* item) {
    if (std::find(items.begin(), items.end(), item) == items.end()) items.push_back(item);
  }
  void Remove(T* item) { std::erase(items, item); }
  const std::vector<T*>& Items() const { return items; }

  // A component's membership, held from OnEnable to OnDisable (or its destruction). It
  // remembers the list it joined so leaving reaches the same world's list.
  class Membership {
   public:
    Membership() = default;
    Membership(const Membership&) = delete;
    Membership& operator=(const Membership&) = delete;
    ~Membership() { Leave(); }

    void Join(T* item) {
      Leave();
      list = &Current();
      member = item;
      list->Add(item);
    }
    void Leave() {
      if (list) list->Remove(member);
      list = nullptr;
      member = nullptr;
    }
    void Leave(T*) { Leave(); }  // the member is remembered; callers may still name it

   private:
    EnabledList* list = nullptr;
    T* member = nullptr;
  };

 private:
  std::vector<T*> items;
};

}  // namespace Engine
