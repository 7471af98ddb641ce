#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace Engine {

enum class LogLevel { Info, Warning, Error };

// The engine's diagnostic log. The game switches it off at start-up; errors about the
// player's data (a damaged save) are always written, because losing them silently is worse.
class Log {
 public:
  static void Info(std::string_view message);
  static void Warning(std::string_view message);
  static void Error(std::string_view message);
  // Written whatever the switch says: for problems the player or maintainer must see.
  static void Always(LogLevel level, std::string_view message);

  static void SetEnabled(bool enabled);
  static bool IsEnabled();

  // Tests and the simulator capture lines; nullptr restores standard error.
  using Sink = std::function<void(LogLevel, std::string_view)>;
  static void SetSink(Sink sink);

 private:
  static void Write(LogLevel level, std::string_view message);
};

}  // namespace Engine
