#include "engine/core/World.h"

#include <algorithm>

#include "engine/audio/AudioOutput.h"
#include "engine/core/FrameProfile.h"
#include "engine/core/Guard.h"
#include "engine/core/Log.h"
#include "engine/scene/SimplePool.h"

namespace Engine {

namespace {
World* currentWorld = nullptr;
}

World::World()
    : persistent(std::make_unique<Scene>(-1, "DontDestroyOnLoad")),
      scratch(std::make_unique<Scene>(-2, "Untitled")),
      pool(std::make_unique<SimplePool>()),
      previous(currentWorld) {
  persistent->isLoaded = true;
  scratch->isLoaded = true;
  currentWorld = this;
  Log::SetEnabled(true);  // the log switch belongs to a run; a game switches it off when it starts
}

World::~World() {
  // Tear down with callbacks so scene-wide instances clear themselves.
  tearingDown = true;
  auto destroyAll = [this](Scene& scene) {
    while (!scene.roots.empty()) DestroyNow(*scene.roots.back());
  };
  for (auto it = scenes.rbegin(); it != scenes.rend(); ++it) destroyAll(**it);
  destroyAll(*persistent);
  destroyAll(*scratch);
  routines.Clear();
  tweens.Clear();
  animators.Clear();
  scenes.clear();
  currentWorld = previous;
}

World& World::Current() { return *currentWorld; }
bool World::HasCurrent() { return currentWorld != nullptr; }
SimplePool& World::Pool() { return *pool; }

// ---------------------------------------------------------------------------------------------
// The frame loop. Every frame runs these phases in this order, and nowhere else is it written:
//   1. input snapshot          (pointer down / held / up / position for this frame)
//   2. physics steps           (FixedUpdate, zero to kMaxFixedStepsPerFrame fixed steps of scaled time)
//   3. Update                  (Start first for components that have not started)
//   4. timed routines
//   5. tweens
//   6. animators               (animation events fire here)
//   7. LateUpdate, then the audio output advances by real time
//   8. scene-load completions, then deferred destruction
//   9. render
// ---------------------------------------------------------------------------------------------
void World::Step(float realDeltaSeconds) {
  const float real = std::clamp(realDeltaSeconds, 0.0f, time.maximumDeltaTime);
  time.unscaledDeltaTime = real;
  time.deltaTime = real * time.timeScale;
  time.unscaledTime += real;
  time.time += time.deltaTime;
  ++time.frameCount;

  input.BeginFrame();
  FixedPhase();
  UpdatePhase();
  routines.Update(time);
  tweens.Update(time.deltaTime, time.unscaledDeltaTime);
  animators.Update(time.deltaTime, time.unscaledDeltaTime);
  LateUpdatePhase();
  AudioOutput::Current().Advance(real);  // sound runs in real time, paused or not
  ScenePhase();
  DestroyPhase();
  if (renderPhase) renderPhase();
}

void World::FixedPhase() {
  time.fixedAccumulator += time.deltaTime;
  int steps = 0;
  while (time.fixedAccumulator >= time.fixedDeltaTime && steps < kMaxFixedStepsPerFrame) {
    time.fixedAccumulator -= time.fixedDeltaTime;
    time.fixedTime += time.fixedDeltaTime;
    ++steps;
    const size_t count = live.size();
    for (size_t i = 0; i < count; ++i)
      if (Component* c = live[i]; c && c->started) Guard::Run(*c, "FixedUpdate", [c] { c->FixedUpdate(); });
  }
  if (steps == kMaxFixedStepsPerFrame) time.fixedAccumulator = 0;  // do not spiral after a stall
}

void World::UpdatePhase() {
  if (!pendingStart.empty()) {
    FrameProfile::Scope profile("start");
    auto starting = std::move(pendingStart);
    pendingStart.clear();
    for (auto& ref : starting) {
      Component* c = ref.Get();
      if (c && c->callbacksEnabled && !c->started) {
        c->started = true;
        Guard::Run(*c, "Start", [c] { c->Start(); });
      }
    }
  }
  const size_t count = live.size();
  for (size_t i = 0; i < count; ++i)
    if (Component* c = live[i]; c && c->started) Guard::Run(*c, "Update", [c] { c->Update(); });
}

void World::LateUpdatePhase() {
  const size_t count = live.size();
  for (size_t i = 0; i < count; ++i)
    if (Component* c = live[i]; c && c->started) Guard::Run(*c, "LateUpdate", [c] { c->LateUpdate(); });
}

void World::RegisterLive(Component& c) {
  c.liveSlot = static_cast<int>(live.size());
  live.push_back(&c);
}

void World::UnregisterLive(Component& c) {
  if (c.liveSlot >= 0 && c.liveSlot < static_cast<int>(live.size()) && live[c.liveSlot] == &c)
    live[c.liveSlot] = nullptr;
  c.liveSlot = -1;
}

void World::QueueStart(Component& c) { pendingStart.emplace_back(&c); }

void World::OnComponentCreated(Component& c) {
  if (buildDepth > 0) {
    c.waitingForBuild = true;
    buildQueue.emplace_back(&c);
    return;
  }
  c.owner->RunActivation(c);
}

World::BuildScope::BuildScope(World& w, Scene* target) : world(w), previousTarget(w.buildTarget) {
  if (target) world.buildTarget = target;
  ++world.buildDepth;
}

World::BuildScope::~BuildScope() {
  world.buildTarget = previousTarget;
  if (--world.buildDepth == 0) world.EndBuild();
}

void World::EndBuild() {
  auto queue = std::move(buildQueue);
  buildQueue.clear();
  for (auto& ref : queue)
    if (Component* c = ref.Get()) c->waitingForBuild = false;
  for (auto& ref : queue)
    if (Component* c = ref.Get()) c->owner->RunActivation(*c);
}

// ----- scenes -----

void World::SetSceneTable(std::vector<SceneEntry> table) { sceneTable = std::move(table); }

std::shared_ptr<AsyncOperation> World::LoadSceneAsync(int buildIndex, LoadSceneMode mode) {
  if (buildIndex < 0 || buildIndex >= static_cast<int>(sceneTable.size())) {
    Log::Error("LoadSceneAsync: build index " + std::to_string(buildIndex) +
               " is not in the build's scene table (" + std::to_string(sceneTable.size()) + " scenes)");
    return nullptr;
  }
  auto op = std::make_shared<AsyncOperation>();
  op->progress = 0.1f;
  pendingLoads.push_back({buildIndex, mode, false, op});
  return op;
}

std::shared_ptr<AsyncOperation> World::UnloadSceneAsync(int buildIndex) {
  if (!GetSceneByBuildIndex(buildIndex)) {
    Log::Error("UnloadSceneAsync: no loaded scene has build index " + std::to_string(buildIndex));
    return nullptr;
  }
  auto op = std::make_shared<AsyncOperation>();
  pendingLoads.push_back({buildIndex, LoadSceneMode::Additive, true, op});
  return op;
}

std::vector<Scene*> World::LoadedScenes() const {
  std::vector<Scene*> out;
  for (auto& s : scenes) out.push_back(s.get());
  return out;
}

Scene* World::GetSceneByBuildIndex(int buildIndex) const {
  for (auto& s : scenes)
    if (s->buildIndex == buildIndex) return s.get();
  return nullptr;
}

Scene* World::ActiveScene() const { return activeScene; }
void World::SetActiveScene(Scene* scene) { activeScene = scene; }

Scene& World::TargetScene() {
  if (buildTarget) return *buildTarget;
  if (activeScene) return *activeScene;
  return *scratch;
}

void World::ScenePhase() {
  auto work = std::move(pendingLoads);
  pendingLoads.clear();
  for (auto& p : work) {
    if (p.unload) {
      if (Scene* s = GetSceneByBuildIndex(p.buildIndex)) UnloadNow(*s);
      p.op->Complete();
    } else if (!p.op->allowSceneActivation) {
      p.op->progress = 0.9f;
      pendingLoads.push_back(p);  // held until the caller lets it activate
    } else {
      FinishLoad(p.buildIndex, p.mode, *p.op);
    }
  }
}

void World::FinishLoad(int buildIndex, LoadSceneMode mode, AsyncOperation& op) {
  if (mode == LoadSceneMode::Single) {
    while (!scenes.empty()) UnloadNow(*scenes.back());
  }
  FrameProfile::Scope profile("load", sceneTable[buildIndex].name);
  scenes.push_back(std::make_unique<Scene>(buildIndex, sceneTable[buildIndex].name));
  Scene* scene = scenes.back().get();
  if (mode == LoadSceneMode::Single || !activeScene) activeScene = scene;
  {
    BuildScope scope(*this, scene);
    // A scene that fails half-built still loads, so whoever waits for it goes on.
    if (const auto& build = sceneTable[buildIndex].build)
      Guard::Run([&] { build(*scene); }, [&] { return "building scene '" + scene->name + "'"; });
  }
  scene->isLoaded = true;
  op.Complete();
}

void World::UnloadNow(Scene& scene) {
  FrameProfile::Scope profile("unload", scene.name);
  while (!scene.roots.empty()) DestroyNow(*scene.roots.back());
  auto it = std::find_if(scenes.begin(), scenes.end(), [&](auto& s) { return s.get() == &scene; });
  if (it == scenes.end()) return;
  std::unique_ptr<Scene> gone = std::move(*it);
  scenes.erase(it);
  if (activeScene == gone.get()) activeScene = scenes.empty() ? nullptr : scenes.front().get();
  if (buildTarget == gone.get()) buildTarget = nullptr;
}

// ----- objects -----

void World::Destroy(GameObject* object) {
  if (!object || object->pendingDestroy || !object->IsAlive()) return;
  object->pendingDestroy = true;
  destroyObjects.emplace_back(object);
}

void World::Destroy(Component* component) {
  if (!component || component->pendingDestroy) return;
  if (component == &component->owner->transform()) {
    Log::Warning("Destroy: the transform of '" + component->owner->name + "' cannot be removed");
    return;
  }
  component->pendingDestroy = true;
  destroyComponents.emplace_back(component);
}

void World::DestroyImmediate(GameObject* object) {
  if (object && object->IsAlive()) DestroyNow(*object);
}

void World::DestroyPhase() {
  // Index loops: OnDestroy may destroy more.
  for (size_t i = 0; i < destroyComponents.size(); ++i)
    if (Component* c = destroyComponents[i].Get()) DestroyComponentNow(*c);
  destroyComponents.clear();
  for (size_t i = 0; i < destroyObjects.size(); ++i)
    if (GameObject* o = destroyObjects[i].Get()) DestroyNow(*o);
  destroyObjects.clear();
  std::erase(live, nullptr);
  for (size_t i = 0; i < live.size(); ++i) live[i]->liveSlot = static_cast<int>(i);
}

void World::DestroyNow(GameObject& object) {
  struct Local {
    static void Run(World& w, GameObject& o) {
      o.pendingDestroy = true;
      o.activeInTree = false;
      for (size_t i = 0; i < o.components.size(); ++i) {
        Component& c = *o.components[i];
        if (c.callbacksEnabled) {
          c.callbacksEnabled = false;
          w.UnregisterLive(c);
          Guard::Run(c, "OnDisable", [&c] { c.OnDisable(); });
        }
      }
      for (size_t i = 0; i < o.childList.size(); ++i) Run(w, *o.childList[i]);
      for (size_t i = 0; i < o.components.size(); ++i) {
        Component& c = *o.components[i];
        w.routines.StopOwnedBy(&c);
        if (c.awoken && !c.pendingDestroyDone) {
          c.pendingDestroyDone = true;
          Guard::Run(c, "OnDestroy", [&c] { c.OnDestroy(); });
        }
        c.pendingDestroy = true;
        c.MarkDead();
      }
      o.MarkDead();
    }
  };
  if (object.destroyStarted) return;
  object.destroyStarted = true;
  Local::Run(*this, object);
  std::unique_ptr<GameObject> owned = object.Detach();
  owned.reset();
}

void World::DestroyComponentNow(Component& c) {
  GameObject& owner = *c.owner;
  if (c.callbacksEnabled) {
    c.callbacksEnabled = false;
    UnregisterLive(c);
    Guard::Run(c, "OnDisable", [&c] { c.OnDisable(); });
  }
  routines.StopOwnedBy(&c);
  if (c.awoken) Guard::Run(c, "OnDestroy", [&c] { c.OnDestroy(); });
  c.MarkDead();
  std::erase_if(owner.components, [&](auto& p) { return p.get() == &c; });
}

void World::DontDestroyOnLoad(GameObject* object) {
  if (!object || !object->IsAlive()) return;
  if (object->parentPtr) {
    Log::Warning("DontDestroyOnLoad only works for root objects; '" + object->name + "' has a parent");
    return;
  }
  if (object->scenePtr == persistent.get()) return;
  std::unique_ptr<GameObject> owned = object->Detach();
  owned->SetSceneRecursive(persistent.get());
  persistent->roots.push_back(std::move(owned));
}

GameObject* World::Instantiate(const std::string& templateName, GameObject* parent) {
  const TemplateRegistry::Builder* builder = templates.Find(templateName);
  if (!builder) {
    Log::Error("Instantiate: no object template named '" + templateName + "'");
    return nullptr;
  }
  BuildScope scope(*this);
  return &(*builder)(parent);
}

void World::ForEachObject(const std::function<void(GameObject&)>& fn) const {
  struct Walk {
    static void Run(GameObject& o, const std::function<void(GameObject&)>& f) {
      if (o.pendingDestroy) return;
      f(o);
      for (size_t i = 0; i < o.children().size(); ++i) Run(*o.children()[i], f);
    }
  };
  auto walkScene = [&](const Scene& s) {
    for (size_t i = 0; i < s.roots.size(); ++i) Walk::Run(*s.roots[i], fn);
  };
  for (auto& s : scenes) walkScene(*s);
  walkScene(*persistent);
  walkScene(*scratch);
}

GameObject* World::Find(std::string_view pathOrName) const {
  GameObject* found = nullptr;
  const bool byPath = pathOrName.find('/') != std::string_view::npos;
  ForEachObject([&](GameObject& o) {
    if (found || !o.activeInHierarchy()) return;
    if (!byPath) {
      if (o.name == pathOrName) found = &o;
      return;
    }
    const std::string path = o.Path();
    if (path == pathOrName ||
        (path.size() > pathOrName.size() &&
         path.compare(path.size() - pathOrName.size(), pathOrName.size(), pathOrName) == 0 &&
         path[path.size() - pathOrName.size() - 1] == '/'))
      found = &o;
  });
  return found;
}

}  // namespace Engine
