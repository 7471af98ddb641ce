#pragma once

#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/ClipDescription.h"

namespace Engine {

// Turns sound descriptions into clips. The same description always gives the same samples:
// noise and grain clouds draw from a generator seeded by the clip's name and the layer's index.
class ClipSynth {
 public:
  static constexpr double silentLength = 0.1;                // seconds; what a bad description plays
  static constexpr size_t maxDescriptionBytes = 256 * 1024;  // the largest sound file is 34 KiB

  static AudioClip Render(const ClipDescription& description);

  // Where Build puts its complaints instead of the log, for building clips off the main thread.
  struct Report {
    std::vector<std::string> errors;
    std::vector<std::string> warnings;
  };

  // The clip a description describes. A bad description gives one error naming `source` (the file)
  // and a short silent clip called `name`, so a designer's typo never stops the game. Errors and
  // warnings go to `report`, or to the log when there is none.
  static AudioClip Build(const nlohmann::json& description, const std::string& name, std::string_view source,
                         Report* report = nullptr);
  // As Build, but the description is only checked now: the samples are made when first asked
  // for, read from the content cache when a former run made them, and written there otherwise.
  static AudioClip BuildLazy(const nlohmann::json& description, const std::string& name,
                             std::string_view source, Report* report = nullptr);
  // Change whenever Render gives other samples for the same description, so no start plays a
  // clip an older synthesiser left in the cache.
  static constexpr int64_t cacheVersion = 1;
  // As Build, from JSON text; text that is not JSON counts as a bad description.
  static AudioClip BuildFromText(std::string_view text, const std::string& name, std::string_view source,
                                 Report* report = nullptr);

  // Without logging: the clip, or nothing and the reason in `error`. Unknown fields go to warnings.
  static std::optional<AudioClip> TryBuild(const nlohmann::json& description, const std::string& name,
                                           std::string& error, std::vector<std::string>* warnings = nullptr);
};

}  // namespace Engine
