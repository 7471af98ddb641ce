#pragma once

#include <filesystem>
#include <string_view>

namespace Fuzz {

// One input as a file, for the length of one run. It lives in a folder of this process, so
// parallel fuzzing jobs never share files, and the folder is removed when the run ends, since
// libFuzzer leaves without running exit handlers.
class ScratchFile {
 public:
  // `name` may name a file in a subfolder ("sdk/remote_config.json").
  ScratchFile(std::string_view name, std::string_view bytes);
  ~ScratchFile();
  ScratchFile(const ScratchFile&) = delete;
  ScratchFile& operator=(const ScratchFile&) = delete;

  const std::filesystem::path& Path() const { return file; }
  // The process's folder the file is in, for code that finds its file under a data folder.
  static const std::filesystem::path& Folder();

 private:
  std::filesystem::path file;
};

}  // namespace Fuzz
