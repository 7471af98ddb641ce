#include "sdk/core/SdkLog.h"

#include "sdk/core/Secrets.h"

namespace Sdk {

void SdkLog::Info(const std::string& message) { Engine::Log::Info(Secrets::Scrub(message)); }
void SdkLog::Warning(const std::string& message) { Engine::Log::Warning(Secrets::Scrub(message)); }
void SdkLog::Always(Engine::LogLevel level, const std::string& message) {
  Engine::Log::Always(level, Secrets::Scrub(message));
}

}  // namespace Sdk
