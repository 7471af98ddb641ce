#include "app/host/TestLevelBot.h"

#include <chrono>
#include <cmath>
#include <nlohmann/json.hpp>
#include <ostream>

#include "app/host/Autoplay.h"
#include "app/host/FrameTools.h"
#include "app/host/GameHost.h"
#include "engine/render/Camera.h"
#include "engine/scratch/ScratchMask.h"
#include "game/core/GameFSM.h"
#include "game/core/GameManager.h"
#include "game/core/LevelManager.h"

namespace Host {

namespace {

using namespace Engine;

constexpr float kCleanEnough =
    0.04f;  // share of dirt left when the bot calls it clean (the level wins at 6%)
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

bool WipeClean(GameHost& host, std::string& why) {
  Scene s = FindScene(host.world());
  if (!s.mask || !s.mask->surface || !s.tool || !s.camera) {
    why = "no level with a sponge and dirt is being played";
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

int GameStateNow() {
  auto* game = Tessel::GameManager::Instance();
  return game ? game->GameStateController().GetCurrentState() : -1;
}

// Runs frames until `done` holds, at most `seconds` of game time.
bool RunUntil(GameHost& host, double seconds, const std::function<bool()>& done) {
  for (double t = 0; t < seconds; t += GameHost::kFrame) {
    if (done()) return true;
    host.Step(GameHost::kFrame);
  }
  return done();
}

bool PlayOneLevel(GameHost& host, std::ostream& out, std::string& why) {
  if (!Tessel::LevelManager::Instance()) {
    if (!RunUntil(host, 10, [&] { return Engine::World::Current().Find("btnHide") != nullptr; })) {
      why = "the lobby's play button never showed";
      return false;
    }
    if (!FrameTools::Tap(host.world(), "btnHide", why)) return false;
    if (!RunUntil(host, 10, [] { return GameStateNow() == static_cast<int>(Tessel::GameState::IN_GAME); })) {
      why = "the level did not start";
      return false;
    }
  }
  const auto wallStart = std::chrono::steady_clock::now();
  const double gameStart = host.world().time.unscaledTime;
  const int buildIndex = Tessel::GameManager::Instance()->numLevelNow;
  if (!WipeClean(host, why)) return false;
  if (!RunUntil(host, 5, [] { return GameStateNow() == static_cast<int>(Tessel::GameState::END_GAME); })) {
    why = "the clean face did not win the level";
    return false;
  }
  const auto* game = Tessel::GameManager::Instance();
  const int index = buildIndex - 2;
  const std::string type = index >= 0 && index < static_cast<int>(game->numLevelType.size())
                               ? Tessel::ToString(game->numLevelType[index])
                               : "unknown";
  const auto wall =
      std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - wallStart);
  out << nlohmann::json{{"level", buildIndex},
                        {"type", type},
                        {"result", "Win"},
                        {"steps", 1},
                        {"game_time", host.world().time.unscaledTime - gameStart},
                        {"wall_ms", wall.count()}}
             .dump()
      << std::endl;
  // Back to the lobby for the next one.
  return FrameTools::Tap(host.world(), "BtnHome", why) &&
         RunUntil(host, 5, [] { return Tessel::LevelManager::Instance() == nullptr; });
}

bool Run(GameHost& host, int maxLevels, const std::string&, std::ostream& out, std::string& why) {
  for (int round = 0; round < maxLevels; ++round)
    if (!PlayOneLevel(host, out, why)) return false;
  return true;
}

bool PlayStep(GameHost& host, const std::string&, bool wholeLevel, std::string& why) {
  if (!WipeClean(host, why)) return false;
  return !wholeLevel ||
         RunUntil(host, 5, [] { return GameStateNow() == static_cast<int>(Tessel::GameState::END_GAME); });
}

}  // namespace

void TestLevelBot::Install() { Autoplay::Set(PlayStep, Run); }

}  // namespace Host
