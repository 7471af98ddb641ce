#include "engine/anim/AnimatorSystem.h"

#include <algorithm>

namespace Engine {

void AnimatorSystem::Register(AnimationDriver* driver) {
  if (driver && std::find(drivers.begin(), drivers.end(), driver) == drivers.end()) drivers.push_back(driver);
}

void AnimatorSystem::Unregister(AnimationDriver* driver) {
  auto it = std::find(drivers.begin(), drivers.end(), driver);
  if (it == drivers.end()) return;
  if (updating)
    *it = nullptr;  // compacted when the update ends, so the loop's indices stay valid
  else
    drivers.erase(it);
}

void AnimatorSystem::Update(float scaledDelta, float unscaledDelta) {
  updating = true;
  const size_t count = drivers.size();
  for (size_t i = 0; i < count; ++i)
    if (AnimationDriver* d = drivers[i]) d->Advance(scaledDelta, unscaledDelta);
  updating = false;
  std::erase(drivers, nullptr);
}

void AnimatorSystem::Clear() { drivers.clear(); }

size_t AnimatorSystem::Count() const {
  return static_cast<size_t>(
      std::count_if(drivers.begin(), drivers.end(), [](auto* d) { return d != nullptr; }));
}

}  // namespace Engine
