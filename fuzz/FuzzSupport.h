#pragma once

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Log.h"

namespace Fuzz {

// A broken promise of the code under test: libFuzzer keeps the input that made it.
inline void Check(bool holds, std::string_view promise) {
  if (holds) return;
  std::fprintf(stderr, "fuzz: broken promise: %.*s\n", static_cast<int>(promise.size()), promise.data());
  std::abort();
}

// A command line: the input split on NUL bytes into arguments.
inline std::vector<std::string> SplitOnNul(const uint8_t* data, size_t size) {
  std::vector<std::string> args(1);
  for (size_t i = 0; i < size; ++i) {
    if (data[i] == 0)
      args.emplace_back();
    else
      args.back() += static_cast<char>(data[i]);
  }
  return args;
}

inline bool OneOf(const std::string& value, std::initializer_list<const char*> allowed) {
  for (const char* a : allowed)
    if (value == a) return true;
  return false;
}

// A parser's complaints about bad input are expected; writing them only slows the run.
inline void SilenceLog() {
  Engine::Log::SetSink([](Engine::LogLevel, std::string_view) {});
}

}  // namespace Fuzz
