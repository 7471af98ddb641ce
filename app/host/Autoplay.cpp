#include "app/host/Autoplay.h"

#include "app/host/GameHost.h"

namespace Host {

namespace {

struct WindowClosed {};

Autoplay::Player& PlayerSlot() {
  static Autoplay::Player p;
  return p;
}
Autoplay::Runner& RunnerSlot() {
  static Autoplay::Runner r;
  return r;
}
}  // namespace

void Autoplay::Set(Player player, Runner runner) {
  PlayerSlot() = std::move(player);
  RunnerSlot() = std::move(runner);
}
const Autoplay::Player& Autoplay::player() { return PlayerSlot(); }
const Autoplay::Runner& Autoplay::runner() { return RunnerSlot(); }

bool Autoplay::RunInWindow(GameHost& host, int maxLevels, const std::string& policy, std::ostream& out,
                           std::string& why, const std::function<bool()>& frameShown, bool& closed) {
  closed = false;
  if (!runner()) {
    why = "this build has no autoplay bot";
    return false;
  }
  // The bot waits in many loops that know nothing of windows; unwinding out of the frame is
  // the one way out of all of them at once. The world is between frames when this throws.
  struct Chain {
    GameHost& host;
    std::function<void()> previous;
    ~Chain() { host.afterStep = std::move(previous); }
  } chain{host, std::move(host.afterStep)};
  host.afterStep = [&] {
    if (chain.previous) chain.previous();
    if (!frameShown()) throw WindowClosed{};
  };
  bool played = true;
  try {
    played = runner()(host, maxLevels, policy, out, why);
  } catch (const WindowClosed&) {
    closed = true;
  }
  return played;
}

}  // namespace Host
