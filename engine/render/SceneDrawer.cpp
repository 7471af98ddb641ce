#include "engine/render/SceneDrawer.h"

#include <algorithm>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/SortingLayers.h"

namespace Engine {

std::vector<SortedRenderer*> SceneDrawer::DrawOrder() {
  const auto& enabled = EnabledList<SortedRenderer>::Current().Items();
  std::vector<std::pair<SortedRenderer::SortKey, SortedRenderer*>> keyed;
  keyed.reserve(enabled.size());
  const SortingLayers& layers = SortingLayers::Current();
  for (SortedRenderer* r : enabled) keyed.emplace_back(r->SortingKey(layers), r);
  // Keys are unique (the creation serial breaks ties), so the order is the same every frame.
  std::sort(keyed.begin(), keyed.end(), [](const auto& x, const auto& y) { return x.first < y.first; });
  std::vector<SortedRenderer*> out;
  out.reserve(keyed.size());
  for (const auto& entry : keyed) out.push_back(entry.second);
  return out;
}

void SceneDrawer::AppendTo(DrawList& list) {
  const Camera* camera = Camera::main();
  if (!camera) return;
  list.clearColor = camera->backgroundColor;
  const ScreenView view = camera->View();
  for (const SortedRenderer* r : DrawOrder()) r->Draw(list, view);
}

void SceneDrawer::AppendHidden(DrawList& list) {
  const Camera* camera = Camera::main();
  if (!camera) return;
  const ScreenView view = camera->View();
  for (const SortedRenderer* r : World::Current().FindObjectsOfType<SortedRenderer>(true))
    if (!r->IsActiveAndEnabled() && !r->gameObject().IsPendingDestroy()) r->Draw(list, view);
}

}  // namespace Engine
