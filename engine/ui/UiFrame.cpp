#include "engine/ui/UiFrame.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ScrollView.h"

namespace Engine {

namespace {
// Position in the world's walk order: scene (load order, then survivors, then the rest) and
// the sibling index at each level from the root down.
std::vector<int> HierarchyKey(World& world, const GameObject& object) {
  std::vector<int> key;
  for (const GameObject* o = &object; o; o = o->parent()) key.push_back(o->GetSiblingIndex());
  const std::vector<Scene*> scenes = world.LoadedScenes();
  const Scene* scene = object.scene();
  int rank = static_cast<int>(std::find(scenes.begin(), scenes.end(), scene) - scenes.begin());
  if (rank == static_cast<int>(scenes.size()) && scene != &world.PersistentScene()) ++rank;
  key.push_back(rank);
  std::reverse(key.begin(), key.end());
  return key;
}

Rect ViewportBounds(const ScrollView& view, const UiLayout::Placement& own) {
  if (const RectTransform* v = view.viewport.Get(); v && v != &view.transform())
    return UiLayout::Bounds(UiLayout::Resolve(*v));
  return UiLayout::Bounds(own);
}
}  // namespace

std::vector<Canvas*> UiFrame::DrawOrder(World& world) {
  struct Entry {
    Canvas* canvas;
    std::vector<int> key;
  };
  std::vector<Entry> entries;
  for (Canvas* c : Canvas::EnabledIn(world))
    if (c->drawsOnItsOwn()) entries.push_back({c, HierarchyKey(world, c->gameObject())});
  std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
    if (a.canvas->sortingOrder != b.canvas->sortingOrder)
      return a.canvas->sortingOrder < b.canvas->sortingOrder;
    return a.key < b.key;
  });
  std::vector<Canvas*> out;
  for (const Entry& e : entries) out.push_back(e.canvas);
  return out;
}

void UiFrame::Build(World& world) {
  nodes.clear();
  registry = &UiRegistry::Of(world);
  for (Canvas* canvas : DrawOrder(world)) VisitRoot(*canvas);
  registry = nullptr;
}

void UiFrame::BuildHidden(World& world) {
  nodes.clear();
  registry = &UiRegistry::Of(world);
  hidden = true;
  // Screens are often switched-off children of a canvas that draws: every canvas is walked, and
  // only what does not draw now is kept.
  for (Canvas* canvas : world.FindObjectsOfType<Canvas>(true)) {
    if (!canvas->drawsOnItsOwn()) continue;
    hiddenRoot = !canvas->IsActiveAndEnabled();
    VisitRoot(*canvas);
  }
  hidden = false;
  registry = nullptr;
}

void UiFrame::VisitRoot(Canvas& canvas) {
  GameObject& root = canvas.gameObject();
  if (canvas.isRootCanvas()) {
    Visit(root, UiLayout::ScreenPlacement(), {});
  } else {
    Inherited state;
    if (root.parent()) state.effect = CanvasGroup::Combined(*root.parent());
    Visit(root, UiLayout::Resolve(root.transform()), state);
  }
}

// Inactive objects are not in the registry: their components are looked up one by one.
UiRegistry::Parts UiFrame::PartsOf(const GameObject& object) const {
  if (const UiRegistry::Parts* parts = registry->Find(object)) return *parts;
  if (!hidden) return {};
  return {object.GetComponent<Graphic>(), object.GetComponent<CanvasGroup>(),
          object.GetComponent<ScrollView>(), object.GetComponent<Canvas>()};
}

void UiFrame::Visit(GameObject& object, const UiLayout::Placement& placement, Inherited state) {
  if ((!hidden && !object.activeInHierarchy()) || object.IsPendingDestroy()) return;
  if (const UiRegistry::Parts found = PartsOf(object); !found.Empty()) {
    const UiRegistry::Parts* parts = &found;
    if (parts->group) state.effect = parts->group->Apply(state.effect);
    if (hidden) state.effect.alpha = 1;  // a screen about to fade in
    if (Graphic* g = parts->graphic;
        g && (!hidden || hiddenRoot || !g->IsActiveAndEnabled() || g->OffersLaterPictures())) {
      nodes.push_back({&object, g, placement, state.effect.alpha, state.effect.blocksRaycasts, state.clipped,
                       state.clip});
    }
    // A scroll view shows its content only inside its viewport.
    if (const ScrollView* view = parts->scrollView) {
      const Rect bounds = ViewportBounds(*view, placement);
      state.clip = state.clipped ? UiLayout::Intersect(state.clip, bounds) : bounds;
      state.clipped = true;
    }
  }
  const auto& children = object.children();
  for (size_t i = 0; i < children.size(); ++i) {
    GameObject& child = *children[i];
    // Hidden, a child that is itself switched off may still be what opens next.
    if (!hidden && !child.activeInHierarchy()) continue;
    const UiRegistry::Parts parts = PartsOf(child);
    // A nested canvas with its own sorting is drawn in its own turn.
    if (parts.canvas && parts.canvas->overrideSorting) continue;
    const float feedback = parts.graphic ? parts.graphic->feedbackScale() : 1.0f;
    Visit(child, UiLayout::Child(placement, child.transform(), feedback), state);
  }
}

const UiNode* UiFrame::Raycast(Vector2 p) const {
  for (size_t i = nodes.size(); i-- > 0;) {
    const UiNode& n = nodes[i];
    if (!n.graphic->raycastTarget || !n.blocksRaycasts) continue;
    if (n.clipped && !n.clip.Contains(p)) continue;
    if (UiLayout::Contains(n.placement, p)) return &n;
  }
  return nullptr;
}

}  // namespace Engine
