#include "engine/scene/Scene.h"

#include "engine/core/GameObject.h"

namespace Engine {

Scene::~Scene() = default;

std::vector<GameObject*> Scene::GetRootGameObjects() const {
  std::vector<GameObject*> out;
  out.reserve(roots.size());
  for (auto& r : roots) out.push_back(r.get());
  return out;
}

void AsyncOperation::OnCompleted(std::function<void()> callback) {
  if (isDone) {
    if (callback) callback();
    return;
  }
  completed.push_back(std::move(callback));
}

void AsyncOperation::Complete() {
  isDone = true;
  progress = 1;
  auto callbacks = std::move(completed);
  completed.clear();
  for (auto& cb : callbacks)
    if (cb) cb();
}

}  // namespace Engine
