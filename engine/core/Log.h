#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace Engine {

enum class LogLevel { Info, Warning, Error };

// The engine's diagnostic log. The game switches everyday (info) lines off at start-up;
// warnings and errors are always written, so a player's bug report has them: to standard error
// (or the sink) and to the log file in the data folder, once a host names one.
class Log {
 public:
  static void Info(std::string_view message);
  static void Warning(std::string_view message);
  static void Error(std::string_view message);
  // Written whatever the switch says: info lines the player or maintainer must see.
  static void Always(LogLevel level, std::string_view message);

  // Switches info lines only.
  static void SetEnabled(bool enabled);
  static bool IsEnabled();

  // Tests and the simulator capture lines; nullptr restores standard error.
  using Sink = std::function<void(LogLevel, std::string_view)>;
  static void SetSink(Sink sink);

  // Every written line is appended to `file` as well; an empty path closes it. Past
  // kFileLimit bytes the file moves to FILE.1 (replacing the one before) and starts again, so
  // the log never takes more than twice the limit.
  static void SetFile(const std::filesystem::path& file);
  static std::filesystem::path File();
  static constexpr std::uintmax_t kFileLimit = 1 << 20;

 private:
  static void Write(LogLevel level, std::string_view message);
};

}  // namespace Engine
