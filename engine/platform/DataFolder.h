#pragma once

#include <filesystem>

namespace Engine {

// The folder where the game keeps everything that outlives a run: the preference database,
// downloaded files. Created on first use.
class DataFolder {
 public:
  // The override if one is set, else $XDG_DATA_HOME/makeover, else $HOME/.local/share/makeover.
  static std::filesystem::path Get();
  // The simulator's --data-dir; an empty path goes back to the default.
  static void SetOverride(const std::filesystem::path& folder);
  static std::filesystem::path PreferencesFile();
  // Where warnings and errors are kept for a bug report (see Log::SetFile).
  static std::filesystem::path LogFile();

 private:
  static std::filesystem::path Resolve();
  static std::filesystem::path HomeFolder();
};

}  // namespace Engine
