#pragma once

#include <functional>
#include <utility>
#include <vector>

namespace Engine {

// A list of listeners that UI widgets call (a button's click, a scroll view's page change).
// Listeners added or removed while the list is being invoked take effect from the next call.
template <class... Args>
class UiEvent {
 public:
  using Listener = std::function<void(Args...)>;

  // Returns a handle for RemoveListener.
  int AddListener(Listener listener) {
    if (!listener) return 0;
    listeners.push_back({++lastId, std::move(listener)});
    return lastId;
  }
  void RemoveListener(int handle) {
    std::erase_if(listeners, [handle](const Entry& e) { return e.id == handle; });
  }
  void RemoveAllListeners() { listeners.clear(); }
  int ListenerCount() const { return static_cast<int>(listeners.size()); }

  void Invoke(Args... args) const {
    const std::vector<Entry> snapshot = listeners;
    for (const Entry& e : snapshot) e.listener(args...);
  }

 private:
  struct Entry {
    int id;
    Listener listener;
  };
  std::vector<Entry> listeners;
  int lastId = 0;
};

}  // namespace Engine
