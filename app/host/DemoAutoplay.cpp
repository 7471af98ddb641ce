#include "app/host/DemoAutoplay.h"

#include <chrono>
#include <cmath>
#include <nlohmann/json.hpp>
#include <ostream>

#include "app/host/Autoplay.h"
#include "app/host/GameHost.h"
#include "engine/render/Camera.h"
#include "engine/scratch/ScratchMask.h"

namespace Host {

namespace {

using namespace Engine;

constexpr float kCleanEnough = 0.08f;  // share of dirt left when the bot calls it clean
constexpr int kMaxPasses = 6;

struct Scene {
  ScratchMask* mask = nullptr;
  GameObject* tool = nullptr;
  Camera* camera = nullptr;
};

Scene FindScene(World& world) {
  Scene s;
  s.mask = world.FindObjectOfType<ScratchMask>();
  s.tool = world.Find("Sponge");
  s.camera = Camera::main();
  return s;
}

Vector2 ToScreen(const Scene& s, Vector3 world) {
  const Vector3 p = s.camera->WorldToScreenPoint(world);
  return {p.x, p.y};
}

// Moves the finger from `from` to `to` (world) in steps of about a brush radius a frame.
void Glide(GameHost& host, const Scene& s, Vector3 from, Vector3 to) {
  const float step = std::max(s.mask->brushSize, 0.2f);
  const int frames = std::max(1, static_cast<int>(std::ceil(Vector3::Distance(from, to) / step)));
  for (int i = 1; i <= frames; ++i) {
    host.world().input.Queue(Input::PointerKind::Move,
                             ToScreen(s, Vector3::Lerp(from, to, float(i) / frames)));
    host.Step(GameHost::kFrame);
  }
}

// One zig-zag over the dirt's bounds, holding the sponge by its centre.
void WipePass(GameHost& host, const Scene& s, int pass) {
  const Bounds b = s.mask->surface->bounds();
  const Vector3 grab = s.tool->transform().position();
  const Vector3 tipOffset = s.mask->erasePoint ? s.mask->erasePoint->position() - grab : Vector3{};
  host.world().input.Queue(Input::PointerKind::Down, ToScreen(s, grab));
  host.Step(GameHost::kFrame);
  Vector3 finger = grab;
  const float row = s.mask->brushSize * 1.4f;
  const float shift = (pass % 2) * row * 0.5f;  // later passes fill between earlier rows
  int n = 0;
  for (float y = b.max().y - row * 0.5f - shift; y > b.min().y; y -= row, ++n) {
    const float x0 = n % 2 ? b.max().x : b.min().x, x1 = n % 2 ? b.min().x : b.max().x;
    for (float x : {x0, x1}) {
      const Vector3 next = Vector3{x, y, 0} - tipOffset;
      Glide(host, s, finger, next);
      finger = next;
    }
  }
  host.world().input.Queue(Input::PointerKind::Up, ToScreen(s, finger));
  host.Step(GameHost::kFrame);
  host.RunFor(0.5);  // the sponge glides home
}

bool PlayDemo(GameHost& host, std::string& why) {
  Scene s = FindScene(host.world());
  if (!s.mask || !s.mask->surface || !s.tool || !s.camera) {
    why = "the demonstration scene is not loaded";
    return false;
  }
  for (int pass = 0; pass < kMaxPasses && s.mask->ShownRatio() > kCleanEnough; ++pass)
    WipePass(host, s, pass);
  if (s.mask->ShownRatio() > kCleanEnough) {
    why = "the dirt did not come off";
    return false;
  }
  return true;
}

bool Run(GameHost& host, int maxLevels, const std::string&, std::ostream& out, std::string& why) {
  host.RunFor(0.5);  // let the first scene load
  for (int round = 0; round < maxLevels; ++round) {
    const auto wallStart = std::chrono::steady_clock::now();
    const double gameStart = host.world().time.unscaledTime;
    if (round > 0)
      if (ScratchMask* mask = host.world().FindObjectOfType<ScratchMask>()) mask->ResetMask();
    if (!PlayDemo(host, why)) return false;
    const auto wall =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - wallStart);
    nlohmann::json line{{"level", 1},
                        {"type", "DEMO"},
                        {"result", "Win"},
                        {"steps", 1},
                        {"game_time", host.world().time.unscaledTime - gameStart},
                        {"wall_ms", wall.count()}};
    out << line.dump() << std::endl;
  }
  return true;
}

}  // namespace

void DemoAutoplay::Install() {
  Autoplay::Set(
      [](GameHost& host, const std::string&, bool, std::string& why) { return PlayDemo(host, why); }, Run);
}

}  // namespace Host
