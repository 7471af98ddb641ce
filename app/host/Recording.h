#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/input/Input.h"

namespace Host {

// A play written down as a scenario script the simulator replays: first how the run boots (seed,
// device clock, machine settings, the saved values), then every input with the game time at which
// it reached the game, so the replay does not depend on how fast the recording machine was. Each
// line is flushed at once: a play that ends in a crash keeps everything up to it.
class Recording {
 public:
  // Call before the boot, with the data folder and settings in place: writes the set-up lines and
  // pins the device clock to run with game time from now on, as the simulator's does. Null with
  // why when the file cannot be written.
  static std::unique_ptr<Recording> Start(const std::filesystem::path& file, uint64_t seed, std::string& why);

  // Game times are the world's unscaled time since the boot, as the simulator's `state` shows it.
  void Pointer(double gameTime, Engine::Input::PointerKind kind, Engine::Vector2 screen);
  void Network(double gameTime, bool on);
  void Focus(double gameTime, bool on);
  void Back(double gameTime);
  void Reload(double gameTime);
  // The run's end: the replay runs to the same game time and prints its state.
  void Finish(double gameTime);

 private:
  explicit Recording(std::ofstream file) : out(std::move(file)) {}
  void Line(const std::string& text);
  void At(double gameTime, const std::string& command);

  std::ofstream out;
};

// Seconds since the epoch as "YYYY-MM-DDTHH:MM:SS", the fields taken as UTC.
std::string FormatClock(int64_t epochSeconds);

}  // namespace Host
