#pragma once

#include <string>

#include "app/host/bot/OfferPolicy.h"

namespace Tessel {
class ActionBase;
class LevelController;
}  // namespace Tessel

namespace Host {

class BotHands;

// Plays the level being played one step at a time, as a player does: taps through the
// conversation, takes or skips the item offers and picks colours by its policy, brings each
// tool over what its step needs, and in the finale answers the style upgrade and takes the
// photo. The step is read from the level's controller (`numNow`) and the tool from its current
// step, so it plays from wherever the level is.
class StepBot {
 public:
  static constexpr double kStepSeconds = 90;   // game time one step may take before the bot gives up
  static constexpr double kVideoSeconds = 8;   // a taken video offer still open by then had no video
  static constexpr double kReadSeconds = 0.4;  // a speech bubble is read before the tap

  StepBot(BotHands& hands, OfferPolicy policy) : hands(hands), policy(policy) {}

  // Plays the current step until the level enters the next one; on the finale, until the level
  // is won. False with why when there is no level, or the step cannot be finished.
  bool PlayStep(std::string& why);
  // Plays steps until the level is won.
  bool PlayLevel(std::string& why);
  // Tool steps played so far.
  int ToolSteps() const { return toolSteps; }

  // The controller of the level being played, or null.
  static Tessel::LevelController* Controller();
  static bool LevelWon();

 private:
  bool PlayConversation(std::string& why);
  bool PlayTool(Tessel::LevelController& controller, Tessel::ActionBase& tool, std::string& why);
  bool PlayFinale(std::string& why);
  // Answers the open item or colour offer; whether it did anything.
  bool AnswerOffer(Tessel::LevelController& controller, Tessel::ActionBase& tool);
  bool PickCard(Tessel::LevelController& controller, bool colours);
  bool AnswerUpgrade(Tessel::LevelController& controller);

  BotHands& hands;
  OfferPolicy policy;
  int toolSteps = 0;
  double offerTakenAt = -1;  // game time of the last offer taken, while its card stays up
};

}  // namespace Host
