#pragma once

#include <functional>
#include <string>

#include "app/host/GameHost.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/input/Input.h"

namespace Engine {
class Button;
}
namespace Tessel {
class StandInAdCard;
}

namespace Host {

// The bot's finger and patience: the real pointer at world points, taps on buttons, and
// waiting for the game. Every frame it waits through, it closes a stand-in ad card the way a
// player does, as soon as the card offers its close button.
class BotHands {
 public:
  explicit BotHands(GameHost& host) : host(host) {}

  GameHost& Host() { return host; }
  // One frame of the fixed step.
  void Frame();
  // Runs frames until `done` holds, at most `seconds` of game time; whether it came to hold.
  bool RunUntil(double seconds, const std::function<bool()>& done);
  void Wait(double seconds);

  // The finger, at world points seen through the main camera.
  void Press(Engine::Vector3 world);
  void MoveTo(Engine::Vector3 world);
  void Release();
  Engine::Vector3 Finger() const { return fingerAt; }

  // A tap on an active, interactable button, as the scenario `tap` gives it.
  bool Tap(Engine::Button* button);
  bool TapNamed(const std::string& name);

  // Closes a stand-in ad card whose close button shows; true if it did.
  bool CloseAdCard();

  // Where the finger's events go, in screen points (y up). Unset, they go into the game's input
  // and buttons are clicked directly; set (a window's input layer, say), taps too become a press
  // and a release on the button's centre, a frame each.
  std::function<void(Engine::Input::PointerKind kind, Engine::Vector2 screen)> finger;

 private:
  void Queue(Engine::Input::PointerKind kind, Engine::Vector3 world);
  void QueueScreen(Engine::Input::PointerKind kind, Engine::Vector2 screen);
  Tessel::StandInAdCard* AdCard();

  GameHost& host;
  Engine::Vector3 fingerAt;
  Engine::Ref<Tessel::StandInAdCard> adCard;
  bool tapping = false;
  int framesToAdSearch = 0;  // the card is looked for again after this many frames without one
};

}  // namespace Host
