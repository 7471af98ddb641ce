/*
 * Moves the level on by reading the controller's current step and handing it to one of three
 * routines: step 0 is the conversation, the script's finale step is the finale, and tool steps in
 * between are dragged. Each routine gives Drive an end condition and an action, and Drive repeats
 * the action until the condition holds or the game time runs out. Screens and buttons are looked
 * up again on every round, since they come and go while frames run. offerTakenAt is shared by the
 * item, colour and upgrade offers, so tool steps and the finale both clear it before they start.
 */
#include "app/host/bot/StepBot.h"

#include <functional>

#include "app/host/bot/BotHands.h"
#include "app/host/bot/ToolDrag.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "game/core/GameManager.h"
#include "game/core/LevelManager.h"
#include "game/core/UiController.h"
#include "game/level/LevelController.h"
#include "game/ui/ItemChoose.h"
#include "game/ui/UIConversation.h"
#include "game/ui/UIEnd.h"
#include "game/ui/UIGameplay.h"
#include "game/ui/UIUpgrade.h"

namespace Host {

namespace {

Tessel::UI::UiController* Screens() {
  const Tessel::GameManager* game = Tessel::GameManager::Instance();
  return game ? game->UiController() : nullptr;
}

Tessel::UI::UIGameplay* Gameplay() {
  Tessel::UI::UiController* screens = Screens();
  return screens ? screens->uiGameplay.Get() : nullptr;
}

// A button a finger could press now.
Engine::Button* Pressable(const Engine::Ref<Engine::Button>& button) {
  // Null stands for missing, hidden and disabled alike, so callers can read it as "not yet" and
  // try again on a later frame.
  Engine::Button* b = button.Get();
  return b && b->gameObject().activeInHierarchy() && b->IsInteractable() ? b : nullptr;
}

bool OfferOpen() {
  const Tessel::UI::UIGameplay* gameplay = Gameplay();
  const Engine::GameObject* panel = gameplay ? gameplay->UIChoose.Get() : nullptr;
  return panel && panel->activeInHierarchy();
}

Engine::Button* NextButton() {
  const Tessel::UI::UIGameplay* gameplay = Gameplay();
  return gameplay ? Pressable(gameplay->btnNext) : nullptr;
}

template <class Screen>
Screen* Shown(Engine::Ref<Screen> Tessel::UI::UiController::*field) {
  // The screen is named by a pointer to member, so the null checks on the game and its screens are
  // made here once for all screens.
  Tessel::UI::UiController* screens = Screens();
  Screen* screen = screens ? (screens->*field).Get() : nullptr;
  return screen && screen->IsShow() && screen->gameObject().activeInHierarchy() ? screen : nullptr;
}

double GameTime(BotHands& hands) { return hands.Host().world().time.unscaledTime; }

// Runs `act` (which steps at least one frame) until `done`, at most `seconds` of game time.
bool Drive(BotHands& hands, double seconds, const std::function<bool()>& done,
           const std::function<void()>& act) {
  // The limit is tested only between actions. One action can be a whole drag of many frames, so a
  // step may run somewhat past its limit.
  const double until = GameTime(hands) + seconds;
  while (GameTime(hands) < until) {
    if (done()) return true;
    act();
  }
  // Asked once more because the last action may have met the condition just as the time ran out.
  return done();
}

std::string StepName(const Tessel::LevelController& controller, int step) {
  return "step " + std::to_string(step) + " of " + Tessel::ToString(controller.typeLevel);
}

}  // namespace

Tessel::LevelController* StepBot::Controller() {
  const Tessel::LevelManager* level = Tessel::LevelManager::Instance();
  return level ? level->levelController.Get() : nullptr;
}

bool StepBot::LevelWon() {
  // The win is read from the game's state and not from the step number, so it can be told even
  // when there is no controller.
  const Tessel::GameManager* game = Tessel::GameManager::Instance();
  return game &&
         game->GameStateController().GetCurrentState() == static_cast<int>(Tessel::GameState::END_GAME);
}

bool StepBot::PlayLevel(std::string& why) {
  const Tessel::LevelController* controller = Controller();
  // Every step once, and a step or two more for a resumed level that replays a group.
  const int most = controller ? controller->Script().FinaleStep() + 3 : 0;
  // With the finale at step 8 the bound is 11: nine steps from 0 to 8, and two to spare. With no
  // controller the bound is 0, so the loop is skipped and the reason is given below.
  for (int played = 0; played < most && !LevelWon(); ++played)
    if (!PlayStep(why)) return false;
  if (LevelWon()) return true;
  why = controller ? "the level was not won after all its steps"
                   : "no level with a step script is being played";
  return false;
}

bool StepBot::PlayStep(std::string& why) {
  Tessel::LevelController* controller = Controller();
  if (!controller) {
    why = "no level with a step script is being played";
    return false;
  }
  if (LevelWon()) {
    why = "the level is already won";
    return false;
  }
  const int step = controller->numNow;
  const Tessel::StepScript& script = controller->Script();
  if (step == 0) return PlayConversation(why);
  if (step == script.FinaleStep()) return PlayFinale(why);
  // CurrentTool is asked only on a step the script marks as a tool step. Otherwise the step is
  // reported at once instead of being waited on for the full limit.
  Tessel::ActionBase* tool = script.IsToolStep(step) ? controller->CurrentTool() : nullptr;
  if (!tool) {
    why = StepName(*controller, step) + " has no tool to play";
    return false;
  }
  return PlayTool(*controller, *tool, why);
}

bool StepBot::PlayConversation(std::string& why) {
  const Engine::Ref<Tessel::LevelController> controller(Controller());
  // A controller that has gone also ends the wait, and the test comes first because the handle is
  // read right after it.
  auto advanced = [&] { return !controller || controller->numNow != 0 || LevelWon(); };
  const bool done = Drive(hands, kStepSeconds, advanced, [&] {
    Tessel::UI::UIConversation* talk = Shown(&Tessel::UI::UiController::uiConversation);
    Engine::Button* next = talk ? Pressable(talk->btnFakeNext) : nullptr;
    if (!next) return hands.Frame();
    // The condition never holds, so this simply lets kReadSeconds of frames pass before the tap.
    hands.RunUntil(kReadSeconds, [] { return false; });
    hands.Tap(next);
    hands.Frame();
  });
  if (!done) why = "the conversation did not end: its screen never took a tap";
  return done;
}

bool StepBot::PlayTool(Tessel::LevelController& level, Tessel::ActionBase& tool, std::string& why) {
  const Engine::Ref<Tessel::LevelController> controller(level);
  const Engine::Ref<Tessel::ActionBase> held(tool);
  const int step = level.numNow;
  const std::string name = StepName(level, step);
  // Counted at the start, so a step that then fails is included and a replayed step counts again.
  ++toolSteps;
  offerTakenAt = -1;
  bool stuck = false;
  // A failed drag ends the loop through the same condition as success, so stuck must be looked at
  // before done once Drive returns.
  auto advanced = [&] { return stuck || !controller || controller->numNow != step || LevelWon(); };
  const bool done = Drive(hands, kStepSeconds, advanced, [&] {
    if (!held) return hands.Frame();
    // A closed offer means the last answer went through. Clearing the time here keeps the next
    // offer from being taken for a failed video.
    if (!OfferOpen()) offerTakenAt = -1;
    // AnswerOffer returns false while a video plays or when nothing could be tapped; the round
    // then goes on to the targets.
    if (OfferOpen() && AnswerOffer(*controller, *held)) return hands.Frame();
    // The targets are read afresh for each touch, because a tool may stop taking touch with some
    // of them still pending. Until it takes touch the list is empty and the bot just waits a
    // frame.
    std::vector<Engine::Vector3> targets =
        held->isStartUpdate ? held->PendingTargets() : std::vector<Engine::Vector3>{};
    if (targets.empty()) return hands.Frame();
    std::string dragWhy;
    if (!ToolDrag::Over(hands, *held, std::move(targets), dragWhy)) {
      why = name + ": " + dragWhy;
      stuck = true;
    }
  });
  if (stuck) return false;
  if (done) return true;
  why = name + " (" + tool.gameObject().name + ") did not end in " +
        std::to_string(static_cast<int>(kStepSeconds)) + " s: " +
        (!held                   ? "its tool is gone"
         : OfferOpen()           ? "its offer stayed open"
         : !held->isStartUpdate  ? "the tool never took touch"
         : held->IsGoalReached() ? "every target reacted but the step did not move on"
                                 : "its targets did not all react");
  return false;
}

bool StepBot::AnswerOffer(Tessel::LevelController& controller, Tessel::ActionBase& tool) {
  // A video card taken at 12.0 s keeps the bot from answering again until 20.0 s. If the offer is
  // still open then, the video counts as failed and the answer below turns to a free card or to
  // Next.
  if (offerTakenAt >= 0 && GameTime(hands) - offerTakenAt < kVideoSeconds) return false;  // the video plays
  const bool videoFailed = offerTakenAt >= 0;
  offerTakenAt = -1;
  if (tool.IsPickRequired()) {
    // A colour is on once Next shows; one colour is enough.
    if (Engine::Button* next = NextButton()) return hands.Tap(next);
    // The policy only chooses which sort of colour to prefer here. A card is picked even when it
    // declines, because this tool cannot go on without one.
    return PickCard(controller, !videoFailed && policy.Takes(controller.sttChoose));
  }
  // When the offer is declined, its video failed or no card could be tapped, Next passes it by.
  if (!videoFailed && policy.Takes(controller.sttChoose) && PickCard(controller, true)) return true;
  return hands.Tap(NextButton());
}

// Taps the first pickable card that asks for a video when `video`, else the first free one;
// failing that, the first pickable card.
bool StepBot::PickCard(Tessel::LevelController& controller, bool video) {
  Tessel::UI::UIGameplay* gameplay = Gameplay();
  if (!gameplay) return false;
  std::vector<Tessel::UI::ItemChoose*> cards;
  std::vector<bool> isVideo;
  for (const auto& item : gameplay->itemChooses) {
    // Cards that cannot be pressed are left out of both lists together, so an index into isVideo
    // is also an index into cards.
    if (!item || !item->gameObject().activeInHierarchy() || !Pressable(item->btnChoose)) continue;
    cards.push_back(item.Get());
    isVideo.push_back(item->isWatchVideo);
  }
  // Needed before the lookup below: the policy answers 0 for an empty list, and there would be no
  // card 0 to read.
  if (cards.empty()) return false;
  // The caller has already settled the choice, so the bot's own policy is not asked a second time.
  // Both words are ones Parse knows, so the result has a value.
  const OfferPolicy answer = *OfferPolicy::Parse(video ? "take" : "skip");
  Tessel::UI::ItemChoose* card = cards[answer.PickCard(isVideo, controller.sttChoose)];
  if (!hands.Tap(card->btnChoose.Get())) return false;
  // Only a video needs waiting for; after a free card the time stays at -1.
  if (card->isWatchVideo) offerTakenAt = GameTime(hands);
  return true;
}

bool StepBot::AnswerUpgrade(Tessel::LevelController& controller) {
  Tessel::UI::UIUpgrade* upgrade = Shown(&Tessel::UI::UiController::uiUpgrade);
  if (!upgrade) return false;
  // Returning false while the video plays lets the finale go on running frames.
  if (offerTakenAt >= 0 && GameTime(hands) - offerTakenAt < kVideoSeconds) return false;
  const bool videoFailed = offerTakenAt >= 0;
  offerTakenAt = -1;
  Engine::Button* close = Pressable(upgrade->btnClose);
  // The first upgrade of an installation has no close button.
  if (!close || (!videoFailed && policy.Takes(controller.sttChoose))) {
    if (!hands.Tap(Pressable(upgrade->btnUpgrade))) return false;
    if (upgrade->isWatchVideo) offerTakenAt = GameTime(hands);
    return true;
  }
  // Reached only with a close button, for a declined offer or a failed video. Without that button
  // the upgrade is taken whatever the policy says, and tried again after a failed video.
  return hands.Tap(close);
}

bool StepBot::PlayFinale(std::string& why) {
  const Engine::Ref<Tessel::LevelController> controller(Controller());
  offerTakenAt = -1;
  const bool won = Drive(hands, kStepSeconds, LevelWon, [&] {
    // The upgrade is dealt with before the camera, and a round that answered it does nothing else
    // but step a frame.
    if (controller && AnswerUpgrade(*controller)) return hands.Frame();
    // The shutter is tapped only while isTouchBtnCam is unset, so a photo already under way is not
    // tapped again while the bot waits for the win.
    Tessel::UI::UIEnd* camera = Shown(&Tessel::UI::UiController::uiEnd);
    if (Engine::Button* shutter = camera && !camera->isTouchBtnCam ? Pressable(camera->btnCamera) : nullptr)
      hands.Tap(shutter);
    hands.Frame();
  });
  if (!won)
    why = Shown(&Tessel::UI::UiController::uiUpgrade) ? "the finale's upgrade offer never went away"
                                                      : "the finale did not win the level";
  return won;
}

}  // namespace Host
