#include "engine/ui/EventSystem.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollView.h"

namespace Engine {

namespace {
// The nearest active and enabled T on the object or above it, like a phone engine's handler
// search: a tap on a button's label belongs to the button.
template <class T>
T* HandlerAbove(GameObject* object) {
  for (GameObject* o = object; o; o = o->parent())
    if (T* t = o->GetComponent<T>(); t && t->IsActiveAndEnabled()) return t;
  return nullptr;
}

bool NameMatches(const GameObject& object, std::string_view wanted) {
  if (object.name == wanted) return true;
  const std::string path = object.Path();
  if (path == wanted) return true;
  return path.size() > wanted.size() && path.ends_with(wanted) &&
         path[path.size() - wanted.size() - 1] == '/';
}

bool IsWithin(const GameObject* object, const GameObject& ancestor) {
  for (const GameObject* o = object; o; o = o->parent())
    if (o == &ancestor) return true;
  return false;
}

struct Cache {
  const World* world = nullptr;
  Ref<EventSystem> system;
};
Cache cache;
}  // namespace

EventSystem& EventSystem::Current() {
  World& world = World::Current();
  if (cache.world == &world)
    if (EventSystem* s = cache.system.Get(); s && !s->gameObject().IsPendingDestroy()) return *s;
  EventSystem* found = world.FindObjectOfType<EventSystem>(true);
  if (!found) {
    GameObject& object = GameObject::Create("EventSystem");
    world.DontDestroyOnLoad(&object);
    found = &object.AddComponent<EventSystem>();
  }
  cache = {&world, found};
  return *found;
}

void EventSystem::Update() { Process(World::Current().input); }

void EventSystem::Process(const Input& input) {
  World& world = World::Current();
  if (processedFrame == world.time.frameCount) return;
  processedFrame = world.time.frameCount;
  frame.Build(world);
  const Vector2 p = input.position;
  if (input.down) PointerDown(input.pressPosition);
  if (input.held || input.up) PointerMoved(p);
  if (input.up) PointerUp(p);
}

Button* EventSystem::ButtonUnder(Vector2 p) const {
  const UiNode* hit = frame.Raycast(p);
  return hit ? HandlerAbove<Button>(hit->object) : nullptr;
}

void EventSystem::PointerDown(Vector2 p) {
  ReleasePress();
  dragTarget.Reset();
  dragging = false;
  pressPosition = lastPosition = p;
  const UiNode* hit = frame.Raycast(p);
  if (!hit) return;
  // A disabled button still owns the press, so the tap does not fall through to its parent.
  if (Button* b = HandlerAbove<Button>(hit->object)) {
    pressed = b;
    if (b->IsInteractable()) b->SetPressed(true);
  }
  dragTarget = HandlerAbove<ScrollView>(hit->object);
}

void EventSystem::PointerMoved(Vector2 p) {
  lastPosition = p;
  ScrollView* view = dragTarget.Get();
  if (!view) return;
  if (!dragging && Vector2::Distance(p, pressPosition) >= dragThreshold) {
    dragging = true;
    ReleasePress();  // a swipe is not a tap
    view->BeginDrag(pressPosition);
  }
  if (dragging) view->Drag(p);
}

void EventSystem::PointerUp(Vector2 p) {
  if (ScrollView* view = dragTarget.Get(); view && dragging) view->EndDrag(p);
  dragTarget.Reset();
  dragging = false;
  Button* b = pressed.Get();
  ReleasePress();
  if (b && b == ButtonUnder(p) && b->IsActiveAndEnabled() && b->IsInteractable()) b->onClick.Invoke();
}

void EventSystem::ReleasePress() {
  if (Button* b = pressed.Get()) b->SetPressed(false);
  pressed.Reset();
}

void EventSystem::OnDisable() {
  ReleasePress();
  if (ScrollView* view = dragTarget.Get(); view && dragging) view->EndDrag(lastPosition);
  dragTarget.Reset();
  dragging = false;
}

GameObject* EventSystem::Raycast(Vector2 p) {
  frame.Build(World::Current());
  const UiNode* hit = frame.Raycast(p);
  return hit ? hit->object : nullptr;
}

bool EventSystem::IsPointerOverUi() { return Raycast(World::Current().input.position) != nullptr; }

Button* EventSystem::FindClickable(std::string_view wanted) {
  World& world = World::Current();
  std::vector<Button*> candidates;
  world.ForEachObject([&](GameObject& o) {
    if (!o.activeInHierarchy() || !NameMatches(o, wanted)) return;
    if (Button* b = o.GetComponent<Button>(); b && b->IsActiveAndEnabled() && b->IsInteractable())
      candidates.push_back(b);
  });
  if (candidates.size() < 2) return candidates.empty() ? nullptr : candidates.front();
  // Same names on several screens: take the one the player sees on top.
  frame.Build(world);
  Button* best = candidates.front();
  int bestRank = -1;
  for (Button* b : candidates) {
    int rank = -1;
    const auto& nodes = frame.Nodes();
    for (size_t i = nodes.size(); i-- > 0 && rank < 0;)
      if (IsWithin(nodes[i].object, b->gameObject())) rank = static_cast<int>(i);
    if (rank > bestRank) {
      best = b;
      bestRank = rank;
    }
  }
  return best;
}

}  // namespace Engine
