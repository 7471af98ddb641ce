#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Engine {

class GameObject;

// A loaded scene: its build index, name and root objects in creation order.
class Scene {
 public:
  Scene(int buildIndex, std::string name) : buildIndex(buildIndex), name(std::move(name)) {}
  ~Scene();

  const int buildIndex;
  const std::string name;
  bool isLoaded = false;

  std::vector<GameObject*> GetRootGameObjects() const;
  int rootCount() const { return static_cast<int>(roots.size()); }

 private:
  friend class GameObject;
  friend class World;
  std::vector<std::unique_ptr<GameObject>> roots;
};

// One row of the build's scene table: how to assemble the scene when it is loaded.
struct SceneEntry {
  std::string name;
  std::function<void(Scene&)> build;
};

enum class LoadSceneMode { Single, Additive };

// The progress of an asynchronous scene load or unload. Completion happens at the end of a
// frame, in the frame loop's scene phase; completed callbacks run there, in order.
class AsyncOperation {
 public:
  bool isDone = false;
  float progress = 0;
  // While false a load waits at progress 0.9 without building its scene.
  bool allowSceneActivation = true;
  void OnCompleted(std::function<void()> callback);

 private:
  friend class World;
  void Complete();
  std::vector<std::function<void()>> completed;
};

}  // namespace Engine
