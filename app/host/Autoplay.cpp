#include "app/host/Autoplay.h"

namespace Host {

namespace {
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

}  // namespace Host
