#include "tools/endurance/Monkey.h"

#include <cmath>
#include <map>
#include <sstream>

#include "app/host/Autoplay.h"
#include "engine/input/Input.h"
#include "engine/platform/AppState.h"
#include "engine/platform/Reachability.h"
#include "engine/scene/Scene.h"
#include "engine/time/DeviceClock.h"
#include "engine/ui/Button.h"
#include "game/core/GameFSM.h"
#include "game/core/GameManager.h"
#include "game/core/TypeName.h"
#include "game/data/PlayerDataManager.h"
#include "game/ui/PopupNoInternet.h"
#include "game/ui/UICanvas.h"

namespace Tools {

namespace {

using Host::GameHost;

// Unwinds out of whatever loop stepped the frame that broke a rule.
struct RuleBroken {
  std::string what;
};

// Level scenes follow start-up (0) and main (1) in the build's table.
constexpr int firstLevelScene = 2;

bool PausedByTheGame() {
  const Tessel::GameManager* game = Tessel::GameManager::Instance();
  return game && game->isStopUpdate;
}

bool NoInternetShown(Engine::World& world) {
  for (auto* popup : world.FindObjectsOfType<Tessel::UI::PopupNoInternet>())
    if (popup->IsBlocking()) return true;
  return false;
}

Engine::Vector2 ScreenPoint(double x, double y) {  // top-left pixels to the engine's bottom-left
  return {static_cast<float>(x), static_cast<float>(Engine::Screen::height - y)};
}

}  // namespace

Monkey::Monkey(Host::SimSession& s, uint64_t sd) : session(s), seed(sd), random(sd) {}

double Monkey::Uniform(double low, double high) {
  return std::uniform_real_distribution<double>(low, high)(random);
}
int Monkey::Below(int count) { return std::uniform_int_distribution<int>(0, count - 1)(random); }

std::string Monkey::Run(double minutes) {
  GameHost& host = session.host();
  auto previous = std::move(host.afterStep);
  host.afterStep = [&] {
    if (previous) previous();
    AfterFrame();
  };
  std::string broken;
  try {
    while (counts.gameSeconds < minutes * 60) Act();
  } catch (const RuleBroken& rule) {
    std::ostringstream message;
    message << "monkey: broken at frame " << counts.frames << " (seed " << seed << ", game time "
            << counts.gameSeconds << " s): " << rule.what;
    broken = message.str();
  }
  host.afterStep = std::move(previous);
  return broken;
}

// One thing a restless player might do, then a few frames of looking.
void Monkey::Act() {
  GameHost& host = session.host();
  const int pick = Below(1000);
  if (pick < 380) {
    Tap();
  } else if (pick < 600) {
    Poke();
  } else if (pick < 660) {
    Engine::AppState::PressBack();
    ++counts.backs;
  } else if (pick < 690) {
    // From a minute to two days, either way: free spins, daily rewards, timers.
    const double seconds = std::exp(Uniform(std::log(60.0), std::log(172800.0)));
    Engine::DeviceClock::Shift(static_cast<int64_t>(Below(2) ? seconds : -seconds));
    ++counts.clockMoves;
  } else if (pick < 720) {
    online = !online;
    Engine::Reachability::SetReachable(online);
    ++counts.networkFlips;
  } else if (pick < 730) {
    host.Relaunch();
    fingerDown = false;
    ++counts.relaunches;
  } else if (pick < 790 && Host::Autoplay::player()) {
    std::string why;
    static const char* policies[] = {"take", "skip", "mixed"};
    // Now and then a whole level, so the finale and the win screen come up too. Refusing is
    // fine: the game may not be in a level.
    Host::Autoplay::player()(host, policies[Below(3)], Below(4) == 0, why);
    ++counts.botSteps;
  }
  Frames(1 + Below(pick < 900 ? 20 : 240));
}

// A button that is up right now, clicked as the player's finger would.
void Monkey::Tap() {
  std::vector<Engine::Button*> buttons;
  session.host().world().ForEachObject([&](Engine::GameObject& object) {
    if (!object.activeInHierarchy()) return;
    if (auto* button = object.GetComponent<Engine::Button>();
        button && button->IsActiveAndEnabled() && button->IsInteractable())
      buttons.push_back(button);
  });
  if (buttons.empty()) return;
  buttons[static_cast<size_t>(Below(static_cast<int>(buttons.size())))]->Click();
  ++counts.taps;
}

// The finger anywhere: a press and release, or a drag across the screen.
void Monkey::Poke() {
  Engine::Input& input = session.host().world().input;
  double x = Uniform(0, Engine::Screen::width), y = Uniform(0, Engine::Screen::height);
  input.Queue(Engine::Input::PointerKind::Down, ScreenPoint(x, y));
  fingerDown = true;
  const bool drag = Below(2) == 0;
  const int frames = drag ? 2 + Below(60) : Below(3);
  const double toX = Uniform(0, Engine::Screen::width), toY = Uniform(0, Engine::Screen::height);
  for (int i = 1; i <= frames; ++i) {
    Frames(1);
    if (!drag) continue;
    const double t = static_cast<double>(i) / frames;
    input.Queue(Engine::Input::PointerKind::Move, ScreenPoint(x + (toX - x) * t, y + (toY - y) * t));
  }
  if (drag) x = toX, y = toY;
  session.host().world().input.Queue(Engine::Input::PointerKind::Up, ScreenPoint(x, y));
  fingerDown = false;
  ++(drag ? counts.drags : counts.presses);
}

void Monkey::Frames(int count) {
  for (int i = 0; i < count; ++i) session.host().Step(GameHost::kFrame);
}

void Monkey::AfterFrame() {
  ++counts.frames;
  counts.gameSeconds += GameHost::kFrame;
  const std::string broken = Broken();
  if (!broken.empty()) throw RuleBroken{broken};
}

// What must hold after every frame; empty when it all does.
std::string Monkey::Broken() {
  Engine::World& world = session.host().world();
  int levelScenes = 0;
  for (const Engine::Scene* scene : world.LoadedScenes()) levelScenes += scene->buildIndex >= firstLevelScene;
  if (levelScenes > 1) return std::to_string(levelScenes) + " level scenes are loaded at once";

  if (const Tessel::GameManager* game = Tessel::GameManager::Instance()) {
    // -1 until the machine takes its first state.
    const int state = game->GameStateController().GetCurrentState();
    if (state < -1 || state > static_cast<int>(Tessel::GameState::END_GAME))
      return "the game is in no known state (" + std::to_string(state) + ")";
  }
  if (const Tessel::PlayerDataManager* player = Tessel::PlayerDataManager::Instance();
      player && player->GetGold() < 0)
    return "the coins are negative (" + std::to_string(player->GetGold()) + ")";

  // Only a pause in force may hold the time scale off 1. (A pause may end early: an online
  // connection check sets the scale back to 1 even under the settings panel.)
  const float scale = world.time.timeScale;
  const bool paused = PausedByTheGame() || NoInternetShown(world);
  if (!paused && scale != 1.0f) return "time scale " + std::to_string(scale) + " with no pause in force";

  std::map<std::string, int> shown;
  for (auto* screen : world.FindObjectsOfType<Tessel::UI::UICanvas>()) {
    if (!screen->IsShow()) continue;
    const std::string name = Tessel::TypeName::ShortName(typeid(*screen));
    counts.screens.insert(name);
    if (++shown[name] > 1) return "the screen " + name + " is shown twice";
  }
  return {};
}

std::string Monkey::Summary() const {
  std::ostringstream line;
  line.precision(1);
  line << std::fixed << "monkey: " << counts.gameSeconds / 60 << " game minutes, " << counts.frames
       << " frames, " << counts.taps << " taps, " << counts.presses << " presses, " << counts.drags
       << " drags, " << counts.backs << " backs, " << counts.clockMoves << " clock moves, "
       << counts.networkFlips << " network flips, " << counts.botSteps << " bot steps, " << counts.relaunches
       << " relaunches, " << counts.screens.size() << " screens seen (";
  const char* separator = "";
  for (const std::string& screen : counts.screens) line << separator << screen, separator = " ";
  line << "), seed " << seed;
  return line.str();
}

}  // namespace Tools
