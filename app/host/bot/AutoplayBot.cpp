#include "app/host/bot/AutoplayBot.h"

#include <chrono>
#include <nlohmann/json.hpp>
#include <ostream>

#include "app/host/Autoplay.h"
#include "app/host/GameHost.h"
#include "app/host/bot/BotHands.h"
#include "app/host/bot/StepBot.h"
#include "app/host/bot/WonLevel.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "game/core/GameManager.h"
#include "game/core/UiController.h"
#include "game/ui/UiWin.h"

namespace Host {

namespace {

int GameStateNow() {
  const Tessel::GameManager* game = Tessel::GameManager::Instance();
  return game ? game->GameStateController().GetCurrentState() : -1;
}

constexpr double kNoWinScreenSeconds = 3;  // the win screen shows well within this

bool InState(Tessel::GameState state) { return GameStateNow() == static_cast<int>(state); }

bool ParsePolicy(const std::string& word, std::optional<OfferPolicy>& policy, std::string& why) {
  policy = OfferPolicy::Parse(word);
  if (!policy) why = "unknown offer policy '" + word + "' (take, skip or mixed)";
  return policy.has_value();
}

// A level scene is being played and its step script has begun.
bool InLevel() { return InState(Tessel::GameState::IN_GAME) && StepBot::Controller(); }

std::string LevelType(int buildIndex) {
  const Tessel::GameManager* game = Tessel::GameManager::Instance();
  const int index = buildIndex - 2;  // level scenes start at build index 2
  return game && index >= 0 && index < static_cast<int>(game->numLevelType.size())
             ? Tessel::ToString(game->numLevelType[index])
             : "unknown";
}

// The win screen's next button, once the screen shows.
Engine::Button* WinScreenNext() {
  const Tessel::GameManager* game = Tessel::GameManager::Instance();
  const Tessel::UI::UiController* screens = game ? game->UiController() : nullptr;
  const Tessel::UI::UiWin* win = screens ? screens->uiWin.Get() : nullptr;
  if (!win || !win->IsShow() || !win->btnNext) return nullptr;
  Engine::Button* next = win->btnNext.Get();
  return next->gameObject().activeInHierarchy() && next->IsInteractable() ? next : nullptr;
}

// From the lobby (or a first launch's consent popup) into a level. The play button is tapped
// again only if the lobby is still up a while after the first tap.
bool EnterLevel(BotHands& hands, std::string& why) {
  if (InLevel()) return true;
  double tappedPlayAt = -1;
  auto now = [&] { return hands.Host().world().time.unscaledTime; };
  const bool entered = hands.RunUntil(AutoplayBot::kLobbySeconds, [&] {
    if (InLevel()) return true;
    hands.TapNamed("btnAgree");
    const bool retry = tappedPlayAt < 0 || now() - tappedPlayAt > AutoplayBot::kRetapSeconds;
    // The game has no state before its first level, so the lobby is known by its play button.
    if (retry && hands.TapNamed("btnHide")) tappedPlayAt = now();
    return false;
  });
  if (!entered)
    why = tappedPlayAt >= 0 ? "the level did not start after the lobby's play button"
                            : "the lobby's play button never showed";
  return entered;
}

// On from a won level: the win screen's next button when the build has the screen, else home.
bool LeaveWonLevel(BotHands& hands, std::string& why) {
  const WonLevel won;
  bool tapped = false;
  const double wonAt = hands.Host().world().time.unscaledTime;
  const bool left = hands.RunUntil(AutoplayBot::kWinScreenSeconds, [&] {
    if (won.GaveWay()) return true;
    hands.TapNamed("btnNoThanks");  // the first win asks for a rating
    if (!tapped) tapped = hands.Tap(WinScreenNext());
    // A build without the win screen goes home from the level.
    if (!tapped && hands.Host().world().time.unscaledTime - wonAt > kNoWinScreenSeconds)
      tapped = hands.TapNamed("BtnHome");
    return false;
  });
  if (!left) why = tapped ? "the won level did not give way to the next" : "the won level offered no way on";
  return left;
}

bool PlayOneLevel(BotHands& hands, const OfferPolicy& policy, std::ostream& out, std::string& why) {
  if (!EnterLevel(hands, why)) return false;
  const auto wallStart = std::chrono::steady_clock::now();
  const double gameStart = hands.Host().world().time.unscaledTime;
  const int buildIndex = Tessel::GameManager::Instance()->numLevelNow;
  StepBot bot(hands, policy);
  if (!bot.PlayLevel(why)) return false;
  const auto wall =
      std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - wallStart);
  out << nlohmann::json{{"level", buildIndex},
                        {"type", LevelType(buildIndex)},
                        {"result", "Win"},
                        {"steps", bot.ToolSteps()},
                        {"game_time", hands.Host().world().time.unscaledTime - gameStart},
                        {"wall_ms", wall.count()}}
             .dump()
      << std::endl;
  return true;
}

}  // namespace

void AutoplayBot::Install() { Autoplay::Set(Play, Run); }

bool AutoplayBot::Play(GameHost& host, const std::string& policyWord, bool wholeLevel, std::string& why) {
  std::optional<OfferPolicy> policy;
  if (!ParsePolicy(policyWord, policy, why)) return false;
  BotHands hands(host);
  StepBot bot(hands, *policy);
  return wholeLevel ? bot.PlayLevel(why) : bot.PlayStep(why);
}

bool AutoplayBot::Run(GameHost& host, int maxLevels, const std::string& policyWord, std::ostream& out,
                      std::string& why) {
  std::optional<OfferPolicy> policy;
  if (!ParsePolicy(policyWord, policy, why)) return false;
  BotHands hands(host);
  for (int won = 0; won < maxLevels; ++won) {
    if (StepBot::LevelWon() && !LeaveWonLevel(hands, why)) return false;
    if (!PlayOneLevel(hands, *policy, out, why)) return false;
  }
  return true;
}

}  // namespace Host
