// The simulator's command line, the input split on NUL bytes into arguments. Whatever is
// accepted must be one of the documented values.
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <string>

#include "app/host/SimOptions.h"
#include "fuzz/FuzzSupport.h"

namespace {

// The clock read back as text: accepting a time means reading exactly that time.
std::string FormatUtc(int64_t seconds) {
  const std::time_t time = static_cast<std::time_t>(seconds);
  std::tm utc{};
  gmtime_r(&time, &utc);
  char text[32];
  std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d", utc.tm_year + 1900, utc.tm_mon + 1,
                utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec);
  return text;
}

void CheckClocks(const std::vector<std::string>& args) {
  for (const auto& arg : args) {
    if (auto seconds = Host::ParseClock(arg))
      Fuzz::Check(FormatUtc(*seconds) == arg, "an accepted clock reads back as the same text");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const auto args = Fuzz::SplitOnNul(data, size);
  CheckClocks(args);
  std::string error;
  const auto options = Host::SimOptions::Parse(args, error);
  if (!options) {
    Fuzz::Check(!error.empty() && error.find('\n') == std::string::npos, "a refusal says why, on one line");
    return 0;
  }
  Fuzz::Check(options->maxLevels >= 1 && options->maxLevels <= 100000, "--max-levels is in range");
  Fuzz::Check(Fuzz::OneOf(options->ads, {"fill", "nofill", "slow"}), "--ads is a known mode");
  Fuzz::Check(Fuzz::OneOf(options->offers, {"take", "skip", "mixed"}), "--offers is a known policy");
  return 0;
}
