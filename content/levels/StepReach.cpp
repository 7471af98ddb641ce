#include "content/levels/StepReach.h"

#include <array>
#include <cmath>
#include <set>

#include "content/levels/prefabs/common/ToolObject.h"
#include "content/ui/PlayArea.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/render/SpriteRenderer.h"
#include "game/level/ActionBase.h"
#include "game/level/LevelController.h"
#include "game/level/StepScript.h"

namespace Content {

using Engine::Rect;
using Engine::Vector2;

namespace {

constexpr float kSlack = 0.5f;  // pixels: rounding at the screen's edge

struct Corner {
  const char* name;
  Vector2 at;  // world
};

// The screen in world units, as the step's framing shows it.
struct Span {
  Vector2 low, high;
};

std::string Pixel(Vector2 p) {
  return "(" + std::to_string(std::lround(p.x)) + ", " + std::to_string(std::lround(p.y)) + ")";
}

bool OnScreen(Vector2 pixel) {
  const Rect screen = PlayArea::Screen();
  return pixel.x >= screen.x - kSlack && pixel.y >= screen.y - kSlack &&
         pixel.x <= screen.x + screen.width + kSlack && pixel.y <= screen.y + screen.height + kSlack;
}

Span ScreenSpan(const Engine::ScreenView& view) {
  const Vector2 half{Engine::Screen::width / (2 * view.pixelsPerUnit),
                     Engine::Screen::height / (2 * view.pixelsPerUnit)};
  return {view.center - half, view.center + half};
}

Vector2 Flat(Engine::Vector3 p) { return {p.x, p.y}; }

// The tool's picture as it waits at rest: the corners a finger may hold it by.
std::array<Corner, 4> RestCorners(const Tessel::ActionBase& tool) {
  const Engine::Transform& held = *tool.ObjectUpdate;
  const Engine::GameObject* art = held.gameObject().FindChild(ToolObject::kArtChild);
  const auto* picture = art ? art->GetComponent<Engine::SpriteRenderer>() : nullptr;
  Vector2 low = Flat(held.position()), high = low;
  if (picture && picture->sprite) {
    const Engine::Bounds bounds = picture->bounds();
    low = Flat(bounds.min());
    high = Flat(bounds.max());
  }
  return {{{"top left", {low.x, high.y}},
           {"top right", high},
           {"bottom left", low},
           {"bottom right", {high.x, low.y}}}};
}

// Why the working point cannot be brought to target, or empty when it can from every grab.
std::string Unreachable(Vector2 target, Vector2 tip, const std::array<Corner, 4>& corners,
                        const Engine::ScreenView& view) {
  const Vector2 pixel = view.ToPixels(target);
  if (!OnScreen(pixel)) return "lies off the screen";
  if (const PlayArea::Control* control = PlayArea::ControlAt(pixel)) return "lies under " + control->name;
  // Held anywhere on its picture, the tool is held at most as far from its tip as a corner.
  const Span screen = ScreenSpan(view);
  for (const Corner& corner : corners) {
    const Vector2 finger = Tessel::ActionBase::FingerFor(target, tip - corner.at, screen.low, screen.high);
    if (!OnScreen(view.ToPixels(finger)))
      return std::string("is out of reach with the tool held by its ") + corner.name +
             " corner: the finger would have to be at pixel " + Pixel(view.ToPixels(finger));
  }
  return {};
}

void CheckStep(const Tessel::LevelController& controller, int number, const Tessel::StepScript::Step& step,
               const Tessel::ActionBase& tool, std::vector<std::string>& faults) {
  const std::string name = "step " + std::to_string(number) + " (" + step.FieldName() + ")";
  if (!tool.ObjectUpdate || !tool.tranformCheck) {
    faults.push_back(name + ": its tool has no picture or no working point to drag");
    return;
  }
  const Engine::ScreenView view = Tessel::ActionBase::FramingOf(controller.typeLevel, tool.isZoomOut);
  const std::array<Corner, 4> corners = RestCorners(tool);
  for (const Corner& corner : corners)
    if (!OnScreen(view.ToPixels(corner.at))) {
      faults.push_back(name + ": its tool waits partly off the screen (its " + corner.name +
                       " corner at pixel " + Pixel(view.ToPixels(corner.at)) + ")");
      break;
    }
  const Vector2 tip = Flat(tool.tranformCheck->position());
  const std::vector<Engine::Vector3> targets = tool.PendingTargets();
  for (std::size_t i = 0; i < targets.size(); ++i) {
    const std::string why = Unreachable(Flat(targets[i]), tip, corners, view);
    if (!why.empty())
      faults.push_back(name + ": target " + std::to_string(i) + " at pixel " +
                       Pixel(view.ToPixels(Flat(targets[i]))) + " " + why);
  }
}

}  // namespace

std::vector<std::string> StepReach::Faults(const Tessel::LevelController& controller) {
  std::vector<std::string> faults;
  const Tessel::StepScript& script = controller.Script();
  std::set<const Tessel::ActionBase*> checked;  // a tool may serve an offer and its final stage
  for (int number = 1; number <= script.StepCount(); ++number) {
    const Tessel::StepScript::Step& step = script.At(number);
    const Tessel::ActionBase* tool = step.Tool(controller);
    if (!tool || !checked.insert(tool).second) continue;
    CheckStep(controller, number, step, *tool, faults);
  }
  return faults;
}

}  // namespace Content
