#include "app/host/bot/ToolDrag.h"

#include <algorithm>
#include <limits>

#include "app/host/bot/BotHands.h"
#include "engine/core/Transform.h"
#include "game/level/ActionBase.h"

namespace Host {

namespace {

Engine::Vector3 WorkingPoint(const Tessel::ActionBase& tool) {
  if (const Engine::Transform* tip = tool.tranformCheck.Get()) return tip->position();
  return tool.ObjectUpdate->position();
}

float Distance2D(Engine::Vector3 a, Engine::Vector3 b) {
  return Engine::Vector2::Distance({a.x, a.y}, {b.x, b.y});
}

// Greedy nearest-first order from `from`; the check points of a level are a dozen or two.
std::vector<Engine::Vector3> NearestFirst(Engine::Vector3 from, std::vector<Engine::Vector3> points) {
  std::vector<Engine::Vector3> order;
  while (!points.empty()) {
    auto next = std::min_element(points.begin(), points.end(), [&](const auto& a, const auto& b) {
      return Distance2D(from, a) < Distance2D(from, b);
    });
    from = *next;
    order.push_back(*next);
    points.erase(next);
  }
  return order;
}

}  // namespace

bool ToolDrag::Over(BotHands& hands, Tessel::ActionBase& tool, std::vector<Engine::Vector3> targets,
                    std::string& why) {
  const Engine::Transform* held = tool.ObjectUpdate.Get();
  if (!held) {
    why = tool.gameObject().name + " has no object to hold";
    return false;
  }
  hands.Press(held->position());
  hands.Frame();
  bool reached = true;
  for (const Engine::Vector3& target : NearestFirst(WorkingPoint(tool), std::move(targets))) {
    if (!tool.isStartUpdate) break;
    if (!Reach(hands, tool, target, why)) {
      reached = false;
      break;
    }
  }
  hands.Release();
  hands.Frame();
  return reached;
}

// Steers the finger by the working point's miss, so a tool held off-centre or animated still
// lands its working point on the target.
// Near a screen edge the working point moves up to twice as fast as the finger, so a step that
// did not bring it closer is halved: a full step would overshoot back and forth for ever.
bool ToolDrag::Reach(BotHands& hands, Tessel::ActionBase& tool, Engine::Vector3 target, std::string& why) {
  float gain = 1;
  float lastLength = std::numeric_limits<float>::max();
  for (int frame = 0; frame < kFramesPerTarget; ++frame) {
    if (!tool.isStartUpdate || !tool.ObjectUpdate) return true;
    const Engine::Vector3 tip = WorkingPoint(tool);
    const Engine::Vector3 miss{target.x - tip.x, target.y - tip.y, 0};
    const float length = Distance2D(target, tip);
    if (length <= kReach) return true;
    if (length >= lastLength) gain = std::max(kLeastGain, gain / 2);
    lastLength = length;
    const float share = std::min(1.0f, kStride / length) * gain;
    const Engine::Vector3 finger = hands.Finger();
    hands.MoveTo({finger.x + miss.x * share, finger.y + miss.y * share, finger.z});
    hands.Frame();
  }
  why = tool.gameObject().name + ": its working point did not follow the finger to (" +
        std::to_string(target.x) + ", " + std::to_string(target.y) + ")";
  return false;
}

}  // namespace Host
