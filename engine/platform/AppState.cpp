#include "engine/platform/AppState.h"

#include <memory>
#include <vector>

#include "engine/core/Component.h"

namespace Engine {

namespace {
struct Listener {
  std::shared_ptr<LifeToken> owner;
  AppState::PauseListener pause;
  std::function<void()> back;
};
std::vector<Listener>& Listeners() {
  static std::vector<Listener> list;
  return list;
}
bool appPaused = false;

template <class Fn>
void Notify(Fn&& fn) {
  auto& list = Listeners();
  std::erase_if(list, [](const Listener& l) { return !l.owner->alive; });
  auto snapshot = list;  // a listener may subscribe more
  for (auto& l : snapshot)
    if (l.owner->alive) fn(l);
}
}  // namespace

void AppState::SubscribePause(const Component& owner, PauseListener listener) {
  Listeners().push_back({owner.Token(), std::move(listener), nullptr});
}

void AppState::SubscribeBack(const Component& owner, std::function<void()> listener) {
  Listeners().push_back({owner.Token(), nullptr, std::move(listener)});
}

void AppState::SetPaused(bool paused) {
  if (paused == appPaused) return;
  appPaused = paused;
  Notify([&](Listener& l) {
    if (l.pause) l.pause(paused);
  });
}

bool AppState::IsPaused() { return appPaused; }

void AppState::PressBack() {
  Notify([](Listener& l) {
    if (l.back) l.back();
  });
}

void AppState::Clear() {
  Listeners().clear();
  appPaused = false;
}

}  // namespace Engine
