#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/core/Log.h"

namespace Engine {

// The player's persistent key-value store: one integer, float or text per key. Reads come from a
// map loaded at open; every setter writes through to SQLite before it returns (a batch's setters
// when the batch ends), so a killed process keeps every value whose setter finished. Used from
// the main thread only.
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

  // Never fails: a damaged (or empty) file is set aside and replaced by a fresh one, and the paths
  // in keptWith (files the values point at, such as photos) are set aside with it under the same
  // mark. A file that cannot be written is read and kept in memory for this run. Both are logged
  // and kept in LastIssue.
  static std::unique_ptr<PreferenceStore> Open(const std::filesystem::path& dbFile,
                                               std::vector<std::filesystem::path> keptWith = {});
  ~PreferenceStore();
  PreferenceStore(const PreferenceStore&) = delete;
  PreferenceStore& operator=(const PreferenceStore&) = delete;

  // Values that stand or fall together. Changed while a batch lives, they read back at once but
  // reach the file in one transaction when the outermost batch ends, so a killed process leaves
  // all of them or none. Batches nest; a batch over no store does nothing.
  class Batch {
   public:
    explicit Batch(PreferenceStore* store);
    ~Batch();
    Batch(const Batch&) = delete;
    Batch& operator=(const Batch&) = delete;

   private:
    PreferenceStore* store;
  };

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

  // One write to the file: the values it sets and the keys it deletes (every key first, with
  // deletesAll). A watcher is told as the write starts and again once it is committed or failed,
  // so whoever kills the process can tell what the file must hold: what was committed, or at most
  // the one write under way on top of it.
  struct WriteRecord {
    std::vector<Entry> set;
    std::vector<std::string> deleted;
    bool deletesAll = false;
  };
  enum class WriteStage { Starting, Committed, Failed };
  using WriteWatcher = std::function<void(WriteStage, const WriteRecord&)>;
  void SetWriteWatcher(WriteWatcher watcher);

  // What went wrong and was recovered from (damaged file, failed write); empty if nothing did.
  std::string LastIssue() const;
  // False when the store fell back to memory and nothing is saved.
  bool IsPersistent() const;
  // False when values are not reaching the file: the store lives in memory or its writes fail.
  bool IsSaving() const;
  // A damaged file was set aside at open and this run started from fresh values.
  bool StartedFresh() const;

 private:
  struct Connection;
  using ValueMap = std::map<std::string, Value, std::less<>>;

  // Keys changed since the last write to the file; with everything, the file is emptied first
  // (DeleteAll ran among them).
  struct Changes {
    std::set<std::string, std::less<>> keys;
    bool everything = false;
  };

  PreferenceStore(std::filesystem::path dbFile, std::vector<std::filesystem::path> keptWith);
  void Attach();
  void Connect();
  void RecoverFromDamage(const std::string& reason);
  void FallBackToMemory(const std::string& reason);
  void ReportIssue(LogLevel level, const std::string& message);
  template <typename T>
  T Get(std::string_view key, T defaultValue) const;
  void Set(std::string_view key, Value value);
  void Changed(std::string_view key);
  void Write(const Changes& changes);
  void Commit(const Changes& changes);
  WriteRecord RecordOf(const Changes& changes) const;
  void Rebuild();
  std::string Describe(const Changes& changes) const;
  void CheckWrite(int resultCode, const Changes& changes);

  std::filesystem::path file;
  std::vector<std::filesystem::path> keptWith;
  ValueMap values;
  std::unique_ptr<Connection> connection;  // null when the store lives in memory
  std::string lastIssue;
  bool writeFailing = false;
  bool startedFresh = false;
  bool filesLostReported = false;
  int batchDepth = 0;
  Changes batched;
  WriteWatcher watcher;
};

}  // namespace Engine
