#include "sdk/ads/AdListenerSet.h"

namespace Sdk {

void AdListenerSet::Add(AdKind kind, const Requester& requester, AdListener listener) {
  entries.push_back(Entry{kind, requester, std::move(listener)});
}

}  // namespace Sdk
