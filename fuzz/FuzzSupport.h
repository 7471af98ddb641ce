#pragma once

#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "engine/core/Log.h"

namespace Fuzz {

// A broken promise of the code under test: libFuzzer keeps the input that made it.
inline void Check(bool holds, std::string_view promise) {
  if (holds) return;
  std::fprintf(stderr, "fuzz: broken promise: %.*s\n", static_cast<int>(promise.size()), promise.data());
  std::abort();
}

// A parser's complaints about bad input are expected; writing them only slows the run.
inline void SilenceLog() {
  Engine::Log::SetSink([](Engine::LogLevel, std::string_view) {});
}

}  // namespace Fuzz
