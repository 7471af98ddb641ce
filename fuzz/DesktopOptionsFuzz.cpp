// The desktop game's command line, the input split on NUL bytes into arguments. What is
// accepted is in range; and given only the flags both apps share, the desktop game and the
// simulator agree: both refuse with the same message, or both read the same values.
#include <cstdint>
#include <string>

#include "app/host/SimOptions.h"
#include "app/makeover/DesktopOptions.h"
#include "fuzz/FuzzSupport.h"

namespace {

// An argument that names one app's own flag anywhere (also inside bundled short options such as
// "-h-frames") is not a shared-flags case.
bool OnlySharedFlags(const std::vector<std::string>& args) {
  for (const auto& arg : args)
    for (const char* own : {"clock", "network", "ads", "script", "trace", "frames", "record"})
      if (arg.starts_with('-') && arg.find(own) != std::string::npos) return false;
  return true;
}

void CheckAgreement(const std::vector<std::string>& args,
                    const std::optional<Desktop::DesktopOptions>& desktop, const std::string& desktopError) {
  std::string simError;
  const auto sim = Host::SimOptions::Parse(args, simError);
  Fuzz::Check(sim.has_value() == desktop.has_value(), "both apps accept or refuse the shared flags alike");
  if (!sim || !desktop) {
    Fuzz::Check(simError == desktopError, "both apps refuse the shared flags with the same message");
    return;
  }
  Fuzz::Check(sim->dataDir == desktop->dataDir && sim->autoplay == desktop->autoplay &&
                  sim->maxLevels == desktop->maxLevels && sim->offers == desktop->offers &&
                  sim->screenshot == desktop->screenshot && sim->help == desktop->help,
              "both apps read the shared flags alike");
  // Only the default seed differs: 1 in the simulator, 0 (from the clock) in the window.
  Fuzz::Check(sim->seed == desktop->seed || (sim->seed == 1 && desktop->seed == 0),
              "both apps read --seed alike");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const auto args = Fuzz::SplitOnNul(data, size);
  std::string error;
  const auto options = Desktop::DesktopOptions::Parse(args, error);
  if (!options) {
    Fuzz::Check(!error.empty() && error.find('\n') == std::string::npos, "a refusal says why, on one line");
  } else {
    Fuzz::Check(options->maxLevels >= 1 && options->maxLevels <= Host::SharedOptions::kMostLevels,
                "--max-levels is in range");
    Fuzz::Check(options->frames >= 0, "--frames is not negative");
    Fuzz::Check(Fuzz::OneOf(options->offers, {"take", "skip", "mixed"}), "--offers is a known policy");
  }
  if (OnlySharedFlags(args)) CheckAgreement(args, options, error);
  return 0;
}
