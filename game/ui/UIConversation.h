#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/ui/UICanvas.h"
#include "game/ui/typeWriterUI.h"

namespace Tessel::UI {

// The opening conversation of a level: three speech bubbles, one at a time, each typed out
// with a voice line. The host greets the customer by the time of day, the customer answers and
// the host replies; the tap after the third bubble closes the screen and starts the first step.
class UIConversation : public UICanvas {
 public:
  static constexpr int morningFirstHour = 4;
  static constexpr int morningLastHour = 9;
  static constexpr const char* greetingMorning = "Good Morning, ";
  static constexpr const char* greetingHello = "Hello, ";
  static constexpr const char* greetingHi = "Hi, ";

  // Set by designers.
  std::vector<Engine::Ref<typeWriterUI>> TypeWriterUI;  // the three bubbles, in order
  Engine::Ref<Engine::Text> textName;
  Engine::Ref<Engine::Button> btnFakeNext;  // the whole screen

  int numWriter = 0;         // the bubble on show
  bool isNextLevel = false;  // the conversation has ended

  // The base show, never hiding the main screens; showing also runs Init.
  void Show(bool isShown, bool isHideMain) override;
  void Init();
  void OnClickNextWriter();
  void TurnOnWriter(int numTurnOn);
  void TurnOffFull();

  // The device's local hour, 0 to 23.
  static int LocalHour();

  bool Invoke(std::string_view operation) override;

 protected:
  void Awake() override;

 private:
  // The greeting of the first bubble with its voice line.
  struct Greeting {
    const char* text;
    int voice;
  };
  static Greeting GreetingNow();
  static std::string Line(int index);
  void Type(int numTurnOn, const std::string& text);
};

}  // namespace Tessel::UI
