#pragma once

#include <filesystem>
#include <string_view>

namespace Fuzz {

// One input as a file, for the length of one run. It lives in a folder of this process, so
// parallel fuzzing jobs never share files, and the folder is removed when the run ends, since
// libFuzzer leaves without running exit handlers.
class ScratchFile {
 public:
  ScratchFile(std::string_view fileName, std::string_view bytes);
  ~ScratchFile();
  ScratchFile(const ScratchFile&) = delete;
  ScratchFile& operator=(const ScratchFile&) = delete;

  const std::filesystem::path& Path() const { return file; }

 private:
  std::filesystem::path file;
};

}  // namespace Fuzz
