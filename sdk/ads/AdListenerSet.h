#pragma once

#include <vector>

#include "sdk/ads/AdKind.h"
#include "sdk/ads/AdListener.h"
#include "sdk/core/Requester.h"

namespace Sdk {

// The listeners of every ad kind. A listener whose requester has gone is skipped and dropped.
class AdListenerSet {
 public:
  void Add(AdKind kind, const Requester& requester, AdListener listener);

  // Calls the given callback of every live listener of `kind`.
  template <class Fn, class... Args>
  void Emit(AdKind kind, Fn AdListener::*callback, const Args&... args) {
    std::erase_if(entries, [](const Entry& e) { return !e.requester.IsAlive(); });
    const auto snapshot = entries;  // a callback may add listeners
    for (const auto& e : snapshot)
      if (e.kind == kind && e.requester.IsAlive() && e.listener.*callback) (e.listener.*callback)(args...);
  }

 private:
  struct Entry {
    AdKind kind;
    Requester requester;
    AdListener listener;
  };
  std::vector<Entry> entries;
};

}  // namespace Sdk
