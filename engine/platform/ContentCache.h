#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

// Results that are slow to make and follow only from their inputs (synthesised sounds, rasters),
// kept in the user's cache folder so the next start reads them instead of making them again.
// An entry is found by a hash of everything it was made from; one that does not check out
// (truncated, wrong size, bad checksum, another key) is never used, and the caller makes the
// result again and writes it over. A folder that cannot be written just means no cache.
// Safe to use from several threads and several processes at once.
class ContentCache {
 public:
  struct Key {
    uint64_t high = 0, low = 0;
    std::string Hex() const;
    bool operator==(const Key&) const = default;
  };

  // Hashes the parts a result is made from. Start it with the kind of result and the version of
  // the code that makes it, so a changed maker never reads an old entry.
  class KeyBuilder {
   public:
    KeyBuilder& Add(std::string_view bytes);
    KeyBuilder& Add(int64_t value);
    KeyBuilder& Add(double value);
    Key Done() const { return {high, low}; }

   private:
    uint64_t high = 0x6d616b656f766572, low = 0x63616368652d6b79;
  };

  // A fast 64-bit hash of bytes, the entries' checksum.
  static uint64_t Hash(std::span<const uint8_t> bytes, uint64_t seed = 0);

  // The override if one is set, else $XDG_CACHE_HOME/makeover, else $HOME/.cache/makeover.
  static std::filesystem::path Folder();
  // Tests point the cache at a temporary folder; empty goes back to the default.
  static void SetFolder(const std::filesystem::path& folder);

  // The bytes stored under key, or nothing when there is no intact entry.
  static std::optional<std::vector<uint8_t>> Read(const Key& key);
  // Stores bytes under key, replacing what was there; false when the folder cannot be written.
  // Readers see the old entry or the new one, never a half-written one.
  static bool Write(const Key& key, std::span<const uint8_t> bytes);
  static std::filesystem::path EntryFile(const Key& key);

  // Points the cache (and, through XDG_CACHE_HOME, programs started from here) at a fresh
  // temporary folder for its lifetime, then removes it and puts back the folder set before, or,
  // when none was, leaves no cache at all, so sound helpers still running at exit never write
  // into the user's: tests and benchmarks never touch it.
  class TemporaryFolder {
   public:
    TemporaryFolder();
    ~TemporaryFolder();
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;
    const std::filesystem::path& Path() const { return folder; }

   private:
    std::filesystem::path folder;
    std::filesystem::path previousFolder;
    std::optional<std::string> previousVariable;
  };
};

}  // namespace Engine
