#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "sdk/ads/AdKind.h"

namespace Tessel {

// What the player sees of a full-screen ad from the local stand-in SDK: a card over everything
// from the ad's display to its dismissal. An interstitial offers its close button after a
// moment; a rewarded one counts down to its reward. The SDK decides when the ad ends, so the
// close button only takes the card off the screen. An app-open ad, from its own service, shows
// the same card while the app-open controller has it on the screen. The card counts down on
// screen: to its close button, or to the reward, after which the close button shows too. The component sits
// on an object that stays active; `card` is the part that shows.
class StandInAdCard : public Engine::Component {
 public:
  static constexpr float kCloseAfterSeconds = 2;

  Engine::Ref<Engine::GameObject> card;
  Engine::Ref<Engine::Text> txtTitle;
  Engine::Ref<Engine::Text> txtCount;
  Engine::Ref<Engine::Button> btnClose;
  float watchSeconds = 3;  // how long the stand-in keeps a rewarded ad up

  bool IsShown() const { return card && card->activeSelf(); }
  static std::string Title(Sdk::AdKind kind);
  static constexpr const char* kAppOpenTitle = "Test ad \u2014 app open";

 protected:
  void Awake() override;
  // The app-open service has no listener to join: follow the controller's showing flag.
  void Update() override;

 private:
  void Listen(Sdk::AdKind kind);
  void OnDisplayed(Sdk::AdKind kind);
  void Display(const std::string& title, bool rewarded);
  void OnRewarded();
  void Close();
  void ShowClose();
  Engine::Routine CountDown(bool rewarded);

  Engine::RoutineHandle running;
  bool appOpenShown = false;
};

}  // namespace Tessel
