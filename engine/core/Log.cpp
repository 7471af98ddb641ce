#include "engine/core/Log.h"

#include <cstdio>
#include <ctime>
#include <mutex>
#include <system_error>

#include "engine/core/FrameProfile.h"

namespace Engine {

namespace {

bool enabledFlag = true;

Log::Sink& CurrentSink() {
  static Log::Sink sink;
  return sink;
}

const char* LevelName(LogLevel level) {
  switch (level) {
    case LogLevel::Info:
      return "info";
    case LogLevel::Warning:
      return "warning";
    case LogLevel::Error:
      return "error";
  }
  return "log";
}

// The log file; workers (HTTP, rasterising) may log too, so every use takes the lock.
class LogFile {
 public:
  void Open(const std::filesystem::path& file) {
    std::lock_guard lock(mutex);
    if (file == path && stream) return;
    Close();
    path = file;
    if (!path.empty()) Reopen("a");
  }

  std::filesystem::path Path() {
    std::lock_guard lock(mutex);
    return path;
  }

  void Append(LogLevel level, std::string_view message) {
    std::lock_guard lock(mutex);
    if (!stream) return;
    // One runaway message must not fill the file by itself.
    constexpr size_t kLineLimit = 8192;
    const bool cut = message.size() > kLineLimit;
    if (cut) message = message.substr(0, kLineLimit);
    if (size + message.size() + 64 > Log::kFileLimit) Rotate();
    if (!stream) return;
    char stamp[32] = "";
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    if (localtime_r(&now, &local)) std::strftime(stamp, sizeof stamp, "%Y-%m-%d %H:%M:%S", &local);
    const int written = std::fprintf(stream, "%s [%s] %.*s%s\n", stamp, LevelName(level),
                                     static_cast<int>(message.size()), message.data(), cut ? " [...]" : "");
    std::fflush(stream);  // a crash right after must not lose the line
    if (written > 0) size += static_cast<std::uintmax_t>(written);
  }

 private:
  void Close() {
    if (stream) std::fclose(stream);
    stream = nullptr;
    size = 0;
  }

  void Reopen(const char* mode) {
    stream = std::fopen(path.c_str(), mode);
    if (!stream) {
      // Not through Log: that would come back here.
      std::fprintf(stderr, "[warning] cannot write the log file %s; warnings go to standard error only\n",
                   path.c_str());
      return;
    }
    std::error_code error;
    const std::uintmax_t existing = std::filesystem::file_size(path, error);
    size = error ? 0 : existing;
  }

  void Rotate() {
    Close();
    std::error_code error;
    std::filesystem::rename(path, std::filesystem::path(path).concat(".1"), error);
    Reopen(error ? "w" : "a");  // a file that cannot move is cut short rather than left to grow
  }

  std::mutex mutex;
  std::filesystem::path path;
  std::FILE* stream = nullptr;
  std::uintmax_t size = 0;
};

// Never destroyed: objects torn down at exit may still log. Every line is flushed as written.
LogFile& TheFile() {
  static LogFile* file = new LogFile;
  return *file;
}

}  // namespace

void Log::Info(std::string_view message) {
  if (enabledFlag) Write(LogLevel::Info, message);
}
void Log::Warning(std::string_view message) { Write(LogLevel::Warning, message); }
void Log::Error(std::string_view message) { Write(LogLevel::Error, message); }
void Log::Always(LogLevel level, std::string_view message) { Write(level, message); }

void Log::SetEnabled(bool enabled) { enabledFlag = enabled; }
bool Log::IsEnabled() { return enabledFlag; }
void Log::SetSink(Sink sink) { CurrentSink() = std::move(sink); }

void Log::SetFile(const std::filesystem::path& file) { TheFile().Open(file); }
std::filesystem::path Log::File() { return TheFile().Path(); }

void Log::Write(LogLevel level, std::string_view message) {
  FrameProfile::Scope scope("log");
  TheFile().Append(level, message);
  if (auto& sink = CurrentSink()) {
    sink(level, message);
    return;
  }
  std::fprintf(stderr, "[%s] %.*s\n", LevelName(level), static_cast<int>(message.size()), message.data());
}

}  // namespace Engine
