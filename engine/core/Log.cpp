#include "engine/core/Log.h"

#include <cstdio>

namespace Engine {

namespace {
bool enabledFlag = true;
Log::Sink& CurrentSink() {
  static Log::Sink sink;
  return sink;
}
const char* LevelName(LogLevel level) {
  switch (level) {
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
  }
  return "log";
}
}  // namespace

void Log::Info(std::string_view message) {
  if (enabledFlag) Write(LogLevel::Info, message);
}
void Log::Warning(std::string_view message) {
  if (enabledFlag) Write(LogLevel::Warning, message);
}
void Log::Error(std::string_view message) {
  if (enabledFlag) Write(LogLevel::Error, message);
}
void Log::Always(LogLevel level, std::string_view message) { Write(level, message); }

void Log::SetEnabled(bool enabled) { enabledFlag = enabled; }
bool Log::IsEnabled() { return enabledFlag; }
void Log::SetSink(Sink sink) { CurrentSink() = std::move(sink); }

void Log::Write(LogLevel level, std::string_view message) {
  if (auto& sink = CurrentSink()) {
    sink(level, message);
    return;
  }
  std::fprintf(stderr, "[%s] %.*s\n", LevelName(level), static_cast<int>(message.size()), message.data());
}

}  // namespace Engine
