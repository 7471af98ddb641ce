#include "app/host/ScenarioRunner.h"

#include <cmath>
#include <ostream>

#include "app/host/StateReport.h"
#include "engine/input/Input.h"
#include "engine/platform/AppState.h"
#include "engine/time/DeviceClock.h"

namespace Host {

namespace {
Engine::Vector2 ToScreen(double x, double y) {  // script: top-left origin; engine: bottom-left
  return {static_cast<float>(x), static_cast<float>(Engine::Screen::height - y)};
}
}  // namespace

ScenarioRunner::ScenarioRunner(GameHost& h, ScenarioActions a, std::ostream& o)
    : host(h), actions(std::move(a)), out(o) {}

int ScenarioRunner::Run(const std::vector<ScenarioCommand>& commands, std::string& error) {
  for (const auto& c : commands) {
    std::string why;
    bool quit = false;
    if (!Execute(c, why, quit)) {
      error = "line " + std::to_string(c.line) + ": " + why;
      return 2;
    }
    if (quit) break;
  }
  return 0;
}

void ScenarioRunner::Press(double x, double y) {
  fingerX = x, fingerY = y;
  host.world().input.Queue(Engine::Input::PointerKind::Down, ToScreen(x, y));
}

void ScenarioRunner::Move(double x, double y) {
  fingerX = x, fingerY = y;
  host.world().input.Queue(Engine::Input::PointerKind::Move, ToScreen(x, y));
}

void ScenarioRunner::Release() {
  host.world().input.Queue(Engine::Input::PointerKind::Up, ToScreen(fingerX, fingerY));
}

void ScenarioRunner::Drag(double x1, double y1, double x2, double y2, double seconds) {
  Press(x1, y1);
  host.Step(GameHost::kFrame);
  const int frames = std::max(1, static_cast<int>(std::lround(seconds / GameHost::kFrame)));
  for (int i = 1; i <= frames; ++i) {
    const double t = static_cast<double>(i) / frames;
    Move(x1 + (x2 - x1) * t, y1 + (y2 - y1) * t);
    host.Step(GameHost::kFrame);
  }
  Release();
  host.Step(GameHost::kFrame);
}

void ScenarioRunner::PrintState() {
  out << StateReport::Build(host.world(), host.prefs()).dump() << std::endl;
}

bool ScenarioRunner::RunUntil(double gameTime, std::string& why) {
  // Game time moves in whole frames; the frame nearest the time given is the one meant.
  constexpr double half = GameHost::kFrame / 2;
  const double now = host.world().time.unscaledTime;
  if (now > gameTime + half) {
    why = "game time " + std::to_string(gameTime) + " has passed (it is " + std::to_string(now) + ")";
    return false;
  }
  while (host.running() && host.world().time.unscaledTime < gameTime - half) host.Step(GameHost::kFrame);
  return true;
}

bool ScenarioRunner::Execute(const ScenarioCommand& c, std::string& why, bool& quit) {
  using Verb = ScenarioCommand::Verb;
  if (c.at >= 0 && !RunUntil(c.at, why)) return false;
  // An input without "at" gets a frame of its own; with it, the next command or wait runs the frame.
  auto inputFrame = [&] {
    if (c.at < 0) host.Step(GameHost::kFrame);
    return true;
  };
  auto missing = [&](const char* what) {
    why = std::string(what) + " is not available in this build";
    return false;
  };
  switch (c.verb) {
    case Verb::Wait:
      host.RunFor(c.numbers[0]);
      return true;
    case Verb::At:
      return RunUntil(c.numbers[0], why);
    case Verb::Tap:
      if (!actions.tap) return missing("tap");
      if (!actions.tap(c.text, why)) return false;
      host.Step(GameHost::kFrame);
      return true;
    case Verb::Press:
      Press(c.numbers[0], c.numbers[1]);
      return inputFrame();
    case Verb::Move:
      Move(c.numbers[0], c.numbers[1]);
      return inputFrame();
    case Verb::Release:
      Release();
      return inputFrame();
    case Verb::Drag:
      Drag(c.numbers[0], c.numbers[1], c.numbers[2], c.numbers[3], c.numbers[4]);
      return true;
    case Verb::PlayStep:
    case Verb::PlayLevel:
      if (!actions.play) return missing("the autoplay bot");
      return actions.play(c.text.empty() ? "take" : c.text, c.verb == Verb::PlayLevel, why);
    case Verb::Clock:
      Engine::DeviceClock::Shift(static_cast<int64_t>(std::llround(c.numbers[0])));
      return true;
    case Verb::Network:
      if (actions.network) actions.network(c.text == "on");
      return true;
    case Verb::Focus:
      // Losing focus is the app going to the background, as the window reports it.
      Engine::AppState::SetPaused(c.text == "off");
      return true;
    case Verb::Reload:
      if (!actions.reload) return missing("reload");
      actions.reload();
      return inputFrame();
    case Verb::Ads:
      if (actions.ads) actions.ads(c.text);
      return true;
    case Verb::Screenshot:
      if (!actions.screenshot) return missing("screenshot");
      return actions.screenshot(c.text, why);
    case Verb::State:
      PrintState();
      return true;
    case Verb::Back:
      // The window's Escape goes the same way.
      Engine::AppState::PressBack();
      return inputFrame();
    case Verb::Relaunch:
      host.Relaunch();
      return true;
    case Verb::Quit:
      quit = true;
      return true;
    case Verb::Seed:
    case Verb::StartClock:
    case Verb::Settings:
    case Verb::Pref:
      return true;  // taken before the boot
  }
  return true;
}

}  // namespace Host
