#pragma once

#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

#include "app/host/GameHost.h"
#include "app/host/Scenario.h"

namespace Host {

// What a scenario can ask of the game beyond time and touches. The simulator wires these to the
// UI toolkit, the renderer and the autoplay bot; tests wire fakes.
struct ScenarioActions {
  // Clicks the named element; false with a reason when there is none.
  std::function<bool(const std::string& name, std::string& why)> tap;
  std::function<bool(const std::string& file, std::string& why)> screenshot;
  std::function<bool(const std::string& policy, bool wholeLevel, std::string& why)> play;
  std::function<void(bool on)> network;
  std::function<void(const std::string& mode)> ads;
  // F5: the level being played read again from its file and restarted. As in the window, a file
  // that cannot be used is shown on screen and the level plays on: no reason to stop a script.
  std::function<void()> reload;
};

// Runs a parsed script against a host. A failing command stops the script with a one-line
// message naming its line (exit code 2 for the simulator).
class ScenarioRunner {
 public:
  ScenarioRunner(GameHost& host, ScenarioActions actions, std::ostream& out);
  // Returns 0 when the script ran to its end or to quit; 2 with `error` set otherwise.
  int Run(const std::vector<ScenarioCommand>& commands, std::string& error);
  // Presses, moves and releases use script coordinates: 1080 x 1920, origin top left.
  void Press(double x, double y);
  void Move(double x, double y);
  void Release();

 private:
  bool Execute(const ScenarioCommand& c, std::string& why, bool& quit);
  // Runs frames until the game time since the boot reaches `gameTime`; false if it is past.
  bool RunUntil(double gameTime, std::string& why);
  void Drag(double x1, double y1, double x2, double y2, double seconds);
  void PrintState();

  GameHost& host;
  ScenarioActions actions;
  std::ostream& out;
  double fingerX = 0, fingerY = 0;
};

}  // namespace Host
