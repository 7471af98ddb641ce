#include "fuzz/ScratchFile.h"

#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "fuzz/FuzzSupport.h"

namespace Fuzz {

namespace {

namespace fs = std::filesystem;

// $TMPDIR if set, else memory-backed /dev/shm: the database target syncs its file on every run.
fs::path Parent() {
  std::error_code ignored;
  const char* tmp = std::getenv("TMPDIR");
  if ((tmp && *tmp) || !fs::is_directory("/dev/shm", ignored)) return fs::temp_directory_path();
  return "/dev/shm";
}

}  // namespace

const fs::path& ScratchFile::Folder() {
  static const fs::path folder = Parent() / ("makeover-fuzz-" + std::to_string(getpid()));
  return folder;
}

ScratchFile::ScratchFile(std::string_view name, std::string_view bytes) : file(Folder() / name) {
  // What a crashed process of the same id left; each run of this one removes its own files.
  static const bool cleared = [] { return fs::remove_all(Folder()) >= 0 || true; }();
  (void)cleared;
  fs::create_directories(file.parent_path());
  std::ofstream out(file, std::ios::binary);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  Check(static_cast<bool>(out.flush()), "the scratch file can be written");
}

ScratchFile::~ScratchFile() {
  std::error_code ignored;
  fs::remove_all(Folder(), ignored);
}

}  // namespace Fuzz
