#pragma once

#include <string>

#include "engine/core/Log.h"

namespace Sdk {

// The engine's log for this layer: every line passes through Secrets::Scrub first.
class SdkLog {
 public:
  static void Info(const std::string& message);
  static void Warning(const std::string& message);
  // Written whatever the log switch says: bad outside input a maintainer must see.
  static void Always(Engine::LogLevel level, const std::string& message);
};

}  // namespace Sdk
