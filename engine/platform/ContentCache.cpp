#include "engine/platform/ContentCache.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <bit>
#include <cstdlib>
#include <cstring>
#include <mutex>

#include "engine/core/Log.h"

namespace Engine {

namespace {

namespace fs = std::filesystem;

constexpr char magic[8] = {'M', 'K', 'C', 'A', 'C', 'H', 'E', '1'};
// A folder no one can make, not even root: the cache is off.
constexpr const char* noFolder = "/dev/null/makeover-cache";

// magic, key, payload size, payload checksum
constexpr size_t headerBytes = sizeof magic + 4 * sizeof(uint64_t);

constexpr uint64_t p1 = 0x9E3779B185EBCA87ull, p2 = 0xC2B2AE3D27D4EB4Full, p3 = 0x165667B19E3779F9ull,
                   p4 = 0x85EBCA77C2B2AE63ull, p5 = 0x27D4EB2F165667C5ull;

uint64_t Load64(const uint8_t* p) {
  uint64_t v;
  std::memcpy(&v, p, 8);
  return v;
}
uint64_t Round(uint64_t acc, uint64_t input) { return std::rotl(acc + input * p2, 31) * p1; }
uint64_t Merge(uint64_t acc, uint64_t lane) { return (acc ^ Round(0, lane)) * p1 + p4; }

// Never destroyed: helper threads may still be filling the cache while the process exits.
std::mutex& FolderGuard() {
  static auto* guard = new std::mutex;
  return *guard;
}
fs::path& OverrideFolder() {
  static auto* folder = new fs::path;
  return *folder;
}

void Put64(std::vector<uint8_t>& out, uint64_t v) {
  const auto* p = reinterpret_cast<const uint8_t*>(&v);
  out.insert(out.end(), p, p + 8);
}

// Said once a run, so a read-only home does not fill the log.
void WarnUnwritable(const fs::path& folder, const std::string& why) {
  static std::atomic<bool> said{false};
  if (!said.exchange(true))
    Log::Warning("cache: cannot write to " + folder.string() + " (" + why + "); starts will be slower");
}

}  // namespace

// The 64-bit hash of xxHash (XXH64): fast over large rasters, good enough to spread keys.
uint64_t ContentCache::Hash(std::span<const uint8_t> bytes, uint64_t seed) {
  const uint8_t* p = bytes.data();
  const uint8_t* end = p + bytes.size();
  uint64_t h;
  if (bytes.size() >= 32) {
    uint64_t v1 = seed + p1 + p2, v2 = seed + p2, v3 = seed, v4 = seed - p1;
    for (; p + 32 <= end; p += 32) {
      v1 = Round(v1, Load64(p));
      v2 = Round(v2, Load64(p + 8));
      v3 = Round(v3, Load64(p + 16));
      v4 = Round(v4, Load64(p + 24));
    }
    h = std::rotl(v1, 1) + std::rotl(v2, 7) + std::rotl(v3, 12) + std::rotl(v4, 18);
    h = Merge(Merge(Merge(Merge(h, v1), v2), v3), v4);
  } else {
    h = seed + p5;
  }
  h += bytes.size();
  for (; p + 8 <= end; p += 8) h = std::rotl(h ^ Round(0, Load64(p)), 27) * p1 + p4;
  if (p + 4 <= end) {
    uint32_t v;
    std::memcpy(&v, p, 4);
    h = std::rotl(h ^ (uint64_t{v} * p1), 23) * p2 + p3;
    p += 4;
  }
  for (; p < end; ++p) h = std::rotl(h ^ (*p * p5), 11) * p1;
  h ^= h >> 33;
  h *= p2;
  h ^= h >> 29;
  h *= p3;
  h ^= h >> 32;
  return h;
}

std::string ContentCache::Key::Hex() const {
  char text[33];
  std::snprintf(text, sizeof text, "%016llx%016llx", static_cast<unsigned long long>(high),
                static_cast<unsigned long long>(low));
  return text;
}

// Each part is hashed with its length, so ("ab", "c") and ("a", "bc") differ.
ContentCache::KeyBuilder& ContentCache::KeyBuilder::Add(std::string_view bytes) {
  const std::span<const uint8_t> data(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
  high = Hash(data, high ^ bytes.size());
  low = Hash(data, low + bytes.size() * p3);
  return *this;
}

ContentCache::KeyBuilder& ContentCache::KeyBuilder::Add(int64_t value) {
  return Add(std::string_view(reinterpret_cast<const char*>(&value), sizeof value));
}

ContentCache::KeyBuilder& ContentCache::KeyBuilder::Add(double value) {
  return Add(std::string_view(reinterpret_cast<const char*>(&value), sizeof value));
}

fs::path ContentCache::Folder() {
  {
    std::lock_guard lock(FolderGuard());
    if (OverrideFolder() == noFolder) return {};  // off: nothing read or written, nothing said
    if (!OverrideFolder().empty()) return OverrideFolder();
  }
  // The base directory rules ignore a relative XDG_CACHE_HOME.
  if (const char* cache = std::getenv("XDG_CACHE_HOME"); cache && fs::path(cache).is_absolute())
    return fs::path(cache) / "makeover";
  if (const char* home = std::getenv("HOME"); home && *home) return fs::path(home) / ".cache" / "makeover";
  return {};
}

void ContentCache::SetFolder(const fs::path& folder) {
  std::lock_guard lock(FolderGuard());
  OverrideFolder() = folder;
}

fs::path ContentCache::EntryFile(const Key& key) {
  const fs::path folder = Folder();
  return folder.empty() ? folder : folder / (key.Hex() + ".bin");
}

std::optional<std::vector<uint8_t>> ContentCache::Read(const Key& key) {
  const fs::path file = EntryFile(key);
  if (file.empty()) return std::nullopt;
  const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  std::vector<uint8_t> header(headerBytes), payload;
  struct stat info {};
  bool intact = ::fstat(fd, &info) == 0 && static_cast<size_t>(info.st_size) >= headerBytes &&
                ::read(fd, header.data(), headerBytes) == static_cast<ssize_t>(headerBytes) &&
                std::memcmp(header.data(), magic, sizeof magic) == 0 && Load64(&header[8]) == key.high &&
                Load64(&header[16]) == key.low &&
                Load64(&header[24]) == static_cast<uint64_t>(info.st_size) - headerBytes;
  if (intact) {
    payload.resize(Load64(&header[24]));
    size_t got = 0;
    while (got < payload.size()) {
      const ssize_t n = ::read(fd, payload.data() + got, payload.size() - got);
      if (n <= 0) break;
      got += static_cast<size_t>(n);
    }
    intact = got == payload.size() && Hash(payload) == Load64(&header[32]);
  }
  ::close(fd);
  if (!intact) return std::nullopt;
  return payload;
}

bool ContentCache::Write(const Key& key, std::span<const uint8_t> bytes) {
  const fs::path file = EntryFile(key);
  if (file.empty()) return false;
  std::error_code ec;
  fs::create_directories(file.parent_path(), ec);
  if (ec) {
    WarnUnwritable(file.parent_path(), ec.message());
    return false;
  }
  std::vector<uint8_t> header(magic, magic + sizeof magic);
  Put64(header, key.high);
  Put64(header, key.low);
  Put64(header, bytes.size());
  Put64(header, Hash(bytes));
  // Written aside and renamed into place, so a reader or a killed writer never leaves half an entry.
  static std::atomic<uint64_t> counter{0};
  const fs::path temporary =
      file.string() + ".tmp" + std::to_string(::getpid()) + "-" + std::to_string(++counter);
  const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) {
    WarnUnwritable(file.parent_path(), std::strerror(errno));
    return false;
  }
  auto writeAll = [fd](const uint8_t* data, size_t size) {
    while (size > 0) {
      const ssize_t n = ::write(fd, data, size);
      if (n <= 0) return false;
      data += n;
      size -= static_cast<size_t>(n);
    }
    return true;
  };
  const bool written = writeAll(header.data(), header.size()) && writeAll(bytes.data(), bytes.size());
  const bool closed = ::close(fd) == 0;
  if (!written || !closed || ::rename(temporary.c_str(), file.c_str()) != 0) {
    ::unlink(temporary.c_str());
    WarnUnwritable(file.parent_path(), std::strerror(errno));
    return false;
  }
  return true;
}

ContentCache::TemporaryFolder::TemporaryFolder() {
  {
    std::lock_guard lock(FolderGuard());
    previousFolder = OverrideFolder();
  }
  if (const char* value = std::getenv("XDG_CACHE_HOME")) previousVariable = value;
  std::error_code ec;
  std::string pattern = (fs::temp_directory_path(ec) / "makeover-cache-XXXXXX").string();
  folder = ::mkdtemp(pattern.data()) ? fs::path(pattern) : fs::path(noFolder);
  SetFolder(folder);
  ::setenv("XDG_CACHE_HOME", folder.c_str(), 1);
}

ContentCache::TemporaryFolder::~TemporaryFolder() {
  SetFolder(previousFolder.empty() ? fs::path(noFolder) : previousFolder);
  std::error_code ec;
  fs::remove_all(folder, ec);
  if (previousVariable)
    ::setenv("XDG_CACHE_HOME", previousVariable->c_str(), 1);
  else
    ::unsetenv("XDG_CACHE_HOME");
}

}  // namespace Engine
