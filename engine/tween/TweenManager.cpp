#include "engine/tween/TweenManager.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Guard.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenRecord.h"

namespace Engine {

TweenManager::TweenManager() = default;
TweenManager::~TweenManager() = default;

void TweenManager::SetCapacity(int tweeners) {
  if (tweeners > 0) records.reserve(static_cast<size_t>(tweeners));
}

Tween TweenManager::Add(std::shared_ptr<TweenRecord> record) {
  records.push_back(record);
  return Tween(record);
}

void TweenManager::Update(float scaledDelta, float unscaledDelta) {
  ++passes;
  // By index and up to the count at the start: callbacks may append. Records live on the heap,
  // so a reference stays valid while the vector grows.
  const size_t count = records.size();
  for (size_t i = 0; i < count; ++i) {
    TweenRecord& r = *records[i];
    if (!r.Alive()) {
      r.killed = true;  // its target is gone: silently, without callbacks
      continue;
    }
    if (!r.Moving()) continue;
    // A callback that threw would throw again on every later frame: the tween ends there.
    const bool stepped =
        Guard::Run([&] { r.Step(r.ignoreTimeScale ? unscaledDelta : scaledDelta); },
                   [&] { return "a tween of '" + (r.ownerObject ? r.ownerObject->name : "") + "'"; });
    if (!stepped) r.killed = true;
  }
  --passes;
  DropDead();
}

// Only between passes, so that indices stay put while a pass runs callbacks.
void TweenManager::DropDead() {
  if (passes > 0) return;
  std::erase_if(records, [](const std::shared_ptr<TweenRecord>& r) { return !r->Alive(); });
}

void TweenManager::Clear() {
  for (auto& r : records) r->killed = true;
  if (passes == 0) records.clear();
}

size_t TweenManager::Count() const {
  return static_cast<size_t>(
      std::count_if(records.begin(), records.end(), [](auto& r) { return r->Alive(); }));
}

int TweenManager::Kill(const Object& target, bool complete) {
  int killed = 0;
  ++passes;
  const size_t count = records.size();
  for (size_t i = 0; i < count; ++i) {
    TweenRecord& r = *records[i];
    if (!r.Alive() || !r.Matches(target)) continue;
    if (complete) r.Complete();
    r.killed = true;
    ++killed;
  }
  --passes;
  DropDead();
  return killed;
}

bool TweenManager::IsTweening(const Object& target) const {
  return std::any_of(records.begin(), records.end(),
                     [&](auto& r) { return r->Alive() && !r->complete && r->Matches(target); });
}

}  // namespace Engine
