#include "engine/core/GameObject.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace Engine {

GameObject::GameObject(std::string objectName, bool rect) : name(std::move(objectName)) {
  std::unique_ptr<Transform> t;
  if (rect)
    t = std::make_unique<RectTransform>();
  else
    t = std::make_unique<Transform>();
  transformPtr = t.get();
  t->owner = this;
  components.push_back(std::move(t));
}

GameObject::~GameObject() {
  MarkDead();
  childList.clear();
  components.clear();
}

GameObject& GameObject::Create(std::string name, GameObject* parent, bool rect) {
  std::unique_ptr<GameObject> owned(new GameObject(std::move(name), rect));
  GameObject& object = *owned;
  if (parent) {
    parent->AdoptChild(std::move(owned));
  } else {
    Scene& scene = World::Current().TargetScene();
    object.scenePtr = &scene;
    scene.roots.push_back(std::move(owned));
  }
  object.RefreshActivation();
  return object;
}

RectTransform* GameObject::rectTransform() const { return dynamic_cast<RectTransform*>(transformPtr); }

std::string GameObject::Path() const { return parentPtr ? parentPtr->Path() + "/" + name : name; }

void GameObject::Attach(std::unique_ptr<Component> component) {
  Component& c = *component;
  c.owner = this;
  components.push_back(std::move(component));
  World::Current().OnComponentCreated(c);
}

bool GameObject::ParentActive() const { return parentPtr ? parentPtr->activeInTree : true; }

void GameObject::SetActive(bool active) {
  if (activeFlag == active) return;
  activeFlag = active;
  RefreshActivation();
}

void GameObject::RefreshActivation() {
  const bool now = activeFlag && ParentActive() && !pendingDestroy;
  if (now == activeInTree) return;
  activeInTree = now;
  // Index loops: callbacks may add components or children.
  for (size_t i = 0; i < components.size(); ++i) {
    if (now)
      RunActivation(*components[i]);
    else
      RunDeactivation(*components[i]);
  }
  for (size_t i = 0; i < childList.size(); ++i) childList[i]->RefreshActivation();
}

void GameObject::RunActivation(Component& c) {
  if (c.waitingForBuild || c.pendingDestroy || !activeInTree) return;
  if (!c.awoken) {
    c.awoken = true;
    c.Awake();
  }
  if (c.enabledSelf && !c.callbacksEnabled && activeInTree && !c.pendingDestroy) {
    c.callbacksEnabled = true;
    World& world = World::Current();
    world.RegisterLive(c);
    if (!c.started) world.QueueStart(c);
    c.OnEnable();
  }
}

void GameObject::RunDeactivation(Component& c) {
  if (c.callbacksEnabled) {
    c.callbacksEnabled = false;
    World::Current().UnregisterLive(c);
    c.OnDisable();
  }
  // Like a phone engine: routines stop when their object leaves the active hierarchy.
  if (!activeInTree) World::Current().routines.StopOwnedBy(&c);
}

std::unique_ptr<GameObject> GameObject::Detach() {
  auto& list = parentPtr ? parentPtr->childList : scenePtr->roots;
  auto it = std::find_if(list.begin(), list.end(), [this](auto& p) { return p.get() == this; });
  std::unique_ptr<GameObject> owned = std::move(*it);
  list.erase(it);
  parentPtr = nullptr;
  return owned;
}

void GameObject::AdoptChild(std::unique_ptr<GameObject> child, int index) {
  child->parentPtr = this;
  child->SetSceneRecursive(scenePtr);
  if (index < 0 || index > static_cast<int>(childList.size()))
    childList.push_back(std::move(child));
  else
    childList.insert(childList.begin() + index, std::move(child));
}

void GameObject::SetSceneRecursive(Scene* scene) {
  scenePtr = scene;
  for (auto& c : childList) c->SetSceneRecursive(scene);
}

void GameObject::SetParent(GameObject* newParent, bool worldPositionStays) {
  if (newParent == parentPtr) return;
  for (GameObject* p = newParent; p; p = p->parentPtr) {
    if (p == this) {
      Log::Error("GameObject::SetParent: '" + name + "' cannot become a child of its own descendant");
      return;
    }
  }
  const Vector3 worldPos = transformPtr->position();
  const float worldRot = transformPtr->rotationZ();
  Scene* scene = scenePtr;
  std::unique_ptr<GameObject> owned = Detach();
  if (newParent) {
    newParent->AdoptChild(std::move(owned));
  } else {
    scenePtr = scene;
    scene->roots.push_back(std::move(owned));
  }
  if (worldPositionStays) {
    transformPtr->SetPosition(worldPos);
    transformPtr->SetRotationZ(worldRot);
  }
  RefreshActivation();
}

int GameObject::GetSiblingIndex() const {
  auto& list = parentPtr ? parentPtr->childList : scenePtr->roots;
  for (size_t i = 0; i < list.size(); ++i)
    if (list[i].get() == this) return static_cast<int>(i);
  return -1;
}

void GameObject::SetSiblingIndex(int index) {
  auto& list = parentPtr ? parentPtr->childList : scenePtr->roots;
  const int from = GetSiblingIndex();
  index = std::clamp(index, 0, static_cast<int>(list.size()) - 1);
  if (from < 0 || from == index) return;
  auto owned = std::move(list[from]);
  list.erase(list.begin() + from);
  list.insert(list.begin() + index, std::move(owned));
}

bool GameObject::SendMessage(std::string_view operation) {
  // A receiver may destroy this object outright; stop before touching it again.
  const std::shared_ptr<LifeToken> self = Token();
  bool any = false;
  for (size_t i = 0; self->alive && i < components.size(); ++i)
    if (!components[i]->pendingDestroy && components[i]->Invoke(operation)) any = true;
  return any;
}

GameObject* GameObject::FindChild(std::string_view path) const {
  const GameObject* node = this;
  while (!path.empty() && node) {
    const size_t slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    const GameObject* next = nullptr;
    for (auto& c : node->childList)
      if (c->name == part) {
        next = c.get();
        break;
      }
    node = next;
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return const_cast<GameObject*>(node);
}

}  // namespace Engine
