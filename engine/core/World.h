#pragma once

#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/anim/AnimatorSystem.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/routine/RoutineRunner.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TemplateRegistry.h"
#include "engine/time/Time.h"
#include "engine/tween/TweenManager.h"

namespace Engine {

class SimplePool;
class PreferenceStore;

// One running game: its scenes and objects, time, routines, tweens, animators and input. The
// newest live World is the current one; tests make a fresh World per case.
class World {
 public:
  World();
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  static World& Current();
  static bool HasCurrent();

  // ----- the frame loop (one fixed order; see Step in World.cpp) -----
  void Step(float realDeltaSeconds);
  // After a stall the physics does not replay every missed step; the rest of the backlog is dropped.
  static constexpr int kMaxFixedStepsPerFrame = 8;
  // Hook for drawing, called as the last phase of Step.
  std::function<void()> renderPhase;

  TimeState time;
  Input input;
  RoutineRunner routines;
  TweenManager tweens;
  AnimatorSystem animators;
  TemplateRegistry templates;
  SimplePool& Pool();

  // Optional services the world hands to game code; owned elsewhere.
  PreferenceStore* preferences = nullptr;

  // Per-world state of subsystems the core does not know (renderer and collider registries,
  // sorting layers): made on first use, destroyed with the world after all its objects.
  template <class T>
  T& Subsystem() {
    std::shared_ptr<void>& slot = subsystems[std::type_index(typeid(T))];
    if (!slot) slot = std::make_shared<T>();
    return *static_cast<T*>(slot.get());
  }

  // ----- scenes -----
  void SetSceneTable(std::vector<SceneEntry> table);
  int SceneCountInBuildSettings() const { return static_cast<int>(sceneTable.size()); }
  const std::vector<SceneEntry>& SceneTable() const { return sceneTable; }
  std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex, LoadSceneMode mode = LoadSceneMode::Single);
  std::shared_ptr<AsyncOperation> UnloadSceneAsync(int buildIndex);
  std::vector<Scene*> LoadedScenes() const;  // in load order; the survivors' scene is not listed
  Scene* GetSceneByBuildIndex(int buildIndex) const;
  Scene* ActiveScene() const;
  void SetActiveScene(Scene* scene);
  Scene& PersistentScene() { return *persistent; }

  // ----- objects -----
  void Destroy(GameObject* object);  // takes effect at the end of the frame
  void Destroy(Component* component);
  void DestroyImmediate(GameObject* object);
  void DontDestroyOnLoad(GameObject* object);
  GameObject* Instantiate(const std::string& templateName, GameObject* parent = nullptr);
  Scene& TargetScene();  // where new root objects go

  template <class T>
  T* FindObjectOfType(bool includeInactive = false) const {
    T* found = nullptr;
    ForEachObject([&](GameObject& o) {
      if (!found && (includeInactive || o.activeInHierarchy())) found = o.GetComponent<T>();
    });
    return found;
  }
  template <class T>
  std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
    std::vector<T*> out;
    ForEachObject([&](GameObject& o) {
      if (includeInactive || o.activeInHierarchy())
        for (T* t : o.GetComponents<T>()) out.push_back(t);
    });
    return out;
  }
  GameObject* Find(std::string_view pathOrName) const;  // active objects only
  void ForEachObject(const std::function<void(GameObject&)>& fn) const;

  // While a build scope is open, new components wait: Awake and OnEnable run for all of them,
  // in creation order, when the outermost scope closes (so builders can wire fields first).
  class BuildScope {
   public:
    explicit BuildScope(World& world, Scene* target = nullptr);
    ~BuildScope();

   private:
    World& world;
    Scene* previousTarget;
  };

 private:
  friend class GameObject;
  friend class Component;

  void FixedPhase();
  void UpdatePhase();
  void LateUpdatePhase();
  void ScenePhase();
  void DestroyPhase();

  void RegisterLive(Component& c);
  void UnregisterLive(Component& c);
  void QueueStart(Component& c);
  void OnComponentCreated(Component& c);
  void EndBuild();
  void DestroyNow(GameObject& object);
  void DestroyComponentNow(Component& c);
  void FinishLoad(int buildIndex, LoadSceneMode mode, AsyncOperation& op);
  void UnloadNow(Scene& scene);

  struct PendingLoad {
    int buildIndex;
    LoadSceneMode mode;
    bool unload;
    std::shared_ptr<AsyncOperation> op;
  };

  std::unordered_map<std::type_index, std::shared_ptr<void>> subsystems;  // first: destroyed last
  std::vector<SceneEntry> sceneTable;
  std::vector<std::unique_ptr<Scene>> scenes;  // loaded, in load order
  std::unique_ptr<Scene> persistent;
  std::unique_ptr<Scene> scratch;  // target when no scene is loaded
  Scene* activeScene = nullptr;
  Scene* buildTarget = nullptr;
  std::vector<PendingLoad> pendingLoads;

  std::vector<Component*> live;  // enabled components in enable order; null = removed
  std::vector<Ref<Component>> pendingStart;
  std::vector<Ref<Component>> buildQueue;
  int buildDepth = 0;
  std::vector<Ref<GameObject>> destroyObjects;
  std::vector<Ref<Component>> destroyComponents;
  std::unique_ptr<SimplePool> pool;
  World* previous = nullptr;
  bool tearingDown = false;
};

}  // namespace Engine
