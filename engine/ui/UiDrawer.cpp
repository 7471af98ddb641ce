#include "engine/ui/UiDrawer.h"

#include "engine/core/World.h"
#include "engine/render/DrawList.h"
#include "engine/ui/Graphic.h"

namespace Engine {

namespace {
// Slack around the screen so the haptics shake never reveals a culled edge.
constexpr float cullMargin = 64;

bool Visible(const UiNode& node) {
  const Rect bounds = UiLayout::Bounds(node.placement);
  const Rect screen{-cullMargin, -cullMargin, Screen::width + 2 * cullMargin,
                    Screen::height + 2 * cullMargin};
  if (!UiLayout::Overlaps(bounds, screen)) return false;
  return !node.clipped || UiLayout::Overlaps(bounds, node.clip);
}
}  // namespace

void UiDrawer::AppendTo(DrawList& list) { AppendTo(list, World::Current()); }

void UiDrawer::AppendTo(DrawList& list, World& world) {
  frame.Build(world);
  AppendNodes(list, false);
}

void UiDrawer::AppendHidden(DrawList& list) { AppendHidden(list, World::Current()); }

void UiDrawer::AppendHidden(DrawList& list, World& world) {
  frame.BuildHidden(world);
  AppendNodes(list, true);
}

void UiDrawer::AppendNodes(DrawList& list, bool hidden) {
  for (const UiNode& node : frame.Nodes()) {
    if (!Visible(node)) continue;
    const std::size_t before = list.items.size();
    if (hidden)
      node.graphic->AppendHidden(list, node);
    else
      node.graphic->AppendTo(list, node);
    if (!node.clipped) continue;
    // The node's clip is y-up; draw items are top-left origin.
    const Rect clip{node.clip.x, Screen::height - node.clip.y - node.clip.height, node.clip.width,
                    node.clip.height};
    for (std::size_t i = before; i < list.items.size(); ++i) {
      list.items[i].clipped = true;
      list.items[i].clip = clip;
    }
  }
}

}  // namespace Engine
