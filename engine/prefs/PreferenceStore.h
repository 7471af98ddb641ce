#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/core/Log.h"

namespace Engine {

// The player's persistent key-value store: one integer, float or text per key. Reads come from a
// map loaded at open; every setter writes through to SQLite before it returns, so a killed
// process keeps every value whose setter finished. Used from the main thread only.
class PreferenceStore {
 public:
  enum class Type { Int, Float, String };
  // The alternative's index is the Type's value.
  using Value = std::variant<int, float, std::string>;
  struct Entry {
    std::string key;
    Type type;
    Value value;
  };

  // Never fails: a damaged file is set aside and replaced by a fresh one; a folder that cannot be
  // written gives a store that lives in memory for this run. Both are logged and kept in LastIssue.
  static std::unique_ptr<PreferenceStore> Open(const std::filesystem::path& dbFile);
  ~PreferenceStore();
  PreferenceStore(const PreferenceStore&) = delete;
  PreferenceStore& operator=(const PreferenceStore&) = delete;

  // A getter answers the default when the key is missing or holds another type.
  int GetInt(std::string_view key, int defaultValue = 0) const;
  void SetInt(std::string_view key, int value);
  float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
  void SetFloat(std::string_view key, float value);
  std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;
  void SetString(std::string_view key, std::string_view value);

  bool HasKey(std::string_view key) const;
  void DeleteKey(std::string_view key);
  void DeleteAll();

  // Every key with its type and value, in byte order of the keys.
  std::vector<Entry> All() const;

  // What went wrong and was recovered from (damaged file, failed write); empty if nothing did.
  std::string LastIssue() const;
  // False when the store fell back to memory and nothing is saved.
  bool IsPersistent() const;

 private:
  struct Connection;
  using ValueMap = std::map<std::string, Value, std::less<>>;

  explicit PreferenceStore(std::filesystem::path dbFile);
  void Attach();
  void Connect();
  void RecoverFromDamage(const std::string& reason);
  void FallBackToMemory(const std::string& reason);
  void ReportIssue(LogLevel level, const std::string& message);
  template <typename T>
  T Get(std::string_view key, T defaultValue) const;
  void Set(std::string_view key, Value value);
  template <typename Describe>
  void CheckWrite(int resultCode, Describe describe);

  std::filesystem::path file;
  ValueMap values;
  std::unique_ptr<Connection> connection;  // null when the store lives in memory
  std::string lastIssue;
  bool writeFailing = false;
};

}  // namespace Engine
