#include "engine/ui/Canvas.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/FrameComposer.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UiDrawer.h"

namespace Engine {

bool Canvas::isRootCanvas() const {
  for (const GameObject* o = gameObject().parent(); o; o = o->parent())
    if (o->GetComponent<Canvas>()) return false;
  return true;
}

const std::vector<Canvas*>& Canvas::EnabledIn(World& world) { return UiRegistry::Of(world).Canvases(); }

void Canvas::Awake() {
  if (!isRootCanvas()) return;
  // Keep the fields truthful for code that reads them back: the screen is the whole rect.
  if (RectTransform* rt = gameObject().rectTransform()) {
    rt->anchorMin = {0, 0};
    rt->anchorMax = {1, 1};
    rt->pivot = {0.5f, 0.5f};
    rt->anchoredPosition = {};
    rt->sizeDelta = {};
  }
}

// While any canvas is enabled, the world's frame draws its UI above the scene, and an event
// system turns the finger into clicks (made on first use, as on a phone engine).
void Canvas::OnEnable() {
  membership.Join(*this, gameObject());
  World& world = World::Current();
  FrameComposer::Current().Add(world.Subsystem<UiDrawer>(), UiDrawer::layer);
  EventSystem::Current();
}

void Canvas::OnDisable() {
  membership.Leave(*this, gameObject());
  World& world = World::Current();
  if (EnabledIn(world).empty()) FrameComposer::Current().Remove(world.Subsystem<UiDrawer>());
}

}  // namespace Engine
