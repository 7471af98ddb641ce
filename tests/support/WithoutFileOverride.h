#pragma once

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <system_error>

namespace TestSupport {

// Root passes every permission check, so a test that needs a folder or file this process cannot
// write drops the overriding capabilities of its thread while it lives.
class WithoutFileOverride {
 public:
  WithoutFileOverride() {
    if (syscall(SYS_capget, &header, saved) != 0) return;
    __user_cap_data_struct lowered[2] = {saved[0], saved[1]};
    lowered[0].effective &= ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH));
    dropped = syscall(SYS_capset, &header, lowered) == 0;
  }
  ~WithoutFileOverride() {
    if (dropped) syscall(SYS_capset, &header, saved);
  }
  WithoutFileOverride(const WithoutFileOverride&) = delete;
  WithoutFileOverride& operator=(const WithoutFileOverride&) = delete;

  // Whether a new file can be made in the folder (some file systems ignore the mode bits).
  static bool CanCreateIn(const std::filesystem::path& folder) {
    const std::filesystem::path probe = folder / ".write-probe";
    const bool made = static_cast<bool>(std::ofstream(probe));
    std::error_code ignored;
    std::filesystem::remove(probe, ignored);
    return made;
  }

 private:
  __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
  __user_cap_data_struct saved[2]{};
  bool dropped = false;
};

}  // namespace TestSupport
