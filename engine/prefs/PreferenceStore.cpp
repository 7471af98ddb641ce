#include "engine/prefs/PreferenceStore.h"

#include <sqlite3.h>
#include <sys/stat.h>

#include <cctype>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdint>
#include <ctime>
#include <limits>
#include <system_error>
#include <utility>

#include "engine/core/FrameProfile.h"

namespace Engine {

namespace {

namespace fs = std::filesystem;
using Value = PreferenceStore::Value;
using ValueMap = std::map<std::string, Value, std::less<>>;

// Bumped when the table changes; a file with another version is not read as ours.
constexpr int schemaVersion = 1;
constexpr const char* createSql =
    "BEGIN IMMEDIATE;"
    "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL,"
    " type INTEGER NOT NULL CHECK (type BETWEEN 0 AND 2), value) WITHOUT ROWID;"
    "PRAGMA user_version = 1;"
    "COMMIT;";
constexpr const char* upsertSql =
    "INSERT INTO prefs (key, type, value) VALUES (?1, ?2, ?3)"
    " ON CONFLICT (key) DO UPDATE SET type = excluded.type, value = excluded.value";
// Files SQLite keeps beside the database; left behind, they would be replayed into a fresh file.
constexpr const char* companionSuffixes[] = {"-wal", "-shm", "-journal"};
constexpr const char* walSuffix = "-wal";
// Where a new file is made before it is renamed into place.
constexpr const char* freshSuffix = ".new";
constexpr int openFlags = SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_EXRESCODE;

// Raised while opening. Damaged: the file itself is bad and is set aside. Otherwise the file may
// be fine and only this run cannot use it, so it is left alone.
struct OpenError {
  bool damaged;
  std::string reason;
};

struct DatabaseCloser {
  void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
struct StatementFinalizer {
  void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Database = std::unique_ptr<sqlite3, DatabaseCloser>;
using Statement = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

bool IsDamage(int resultCode) {
  const int primary = resultCode & 0xff;
  return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB || primary == SQLITE_FORMAT;
}

[[noreturn]] void Fail(sqlite3* db, bool damaged, std::string reason) {
  // Keep a damaged file exactly as found for whoever looks at it later: no checkpoint on close.
  if (damaged) sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  throw OpenError{damaged, std::move(reason)};
}

[[noreturn]] void FailWithCode(sqlite3* db, int resultCode, std::string_view doing) {
  Fail(db, IsDamage(resultCode), std::string(doing) + ": " + sqlite3_errmsg(db));
}

Statement Prepare(sqlite3* db, const char* sql) {
  sqlite3_stmt* raw = nullptr;
  const int resultCode = sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr);
  Statement statement(raw);
  if (resultCode != SQLITE_OK) FailWithCode(db, resultCode, "reading the file");
  return statement;
}

void Execute(sqlite3* db, const char* sql, std::string_view doing) {
  const int resultCode = sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
  if (resultCode != SQLITE_OK) FailWithCode(db, resultCode, doing);
}

// Steps a one-row query; an empty answer reads as an empty text.
Statement QueryRow(sqlite3* db, const char* sql) {
  Statement statement = Prepare(db, sql);
  const int resultCode = sqlite3_step(statement.get());
  if (resultCode != SQLITE_ROW && resultCode != SQLITE_DONE) FailWithCode(db, resultCode, "reading the file");
  return statement;
}

std::string ColumnText(sqlite3_stmt* statement, int column) {
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
  return text ? std::string(text, static_cast<size_t>(sqlite3_column_bytes(statement, column)))
              : std::string();
}

std::string QueryText(sqlite3* db, const char* sql) { return ColumnText(QueryRow(db, sql).get(), 0); }
int64_t QueryInt(sqlite3* db, const char* sql) { return sqlite3_column_int64(QueryRow(db, sql).get(), 0); }

Database OpenFile(const std::string& name, int flags) {
  sqlite3* raw = nullptr;
  const int resultCode = sqlite3_open_v2(name.c_str(), &raw, flags | openFlags, nullptr);
  Database db(raw);
  if (resultCode != SQLITE_OK) {
    throw OpenError{false,
                    std::string("opening: ") + (raw ? sqlite3_errmsg(raw) : sqlite3_errstr(resultCode))};
  }
  // Another copy of the game finishing its last write should not make this one start fresh.
  sqlite3_busy_timeout(raw, 2000);
  return db;
}

void CheckIntegrity(sqlite3* db) {
  const std::string verdict = QueryText(db, "PRAGMA quick_check(1)");
  if (verdict != "ok") Fail(db, true, "integrity check: " + verdict);
}

// True when the file holds the preferences table, false when it holds nothing yet.
bool HasPreferenceTable(sqlite3* db) {
  Statement columns = Prepare(db, "SELECT name, pk FROM pragma_table_info('prefs') ORDER BY cid");
  std::vector<std::string> layout;
  int resultCode;
  while ((resultCode = sqlite3_step(columns.get())) == SQLITE_ROW) {
    layout.push_back(ColumnText(columns.get(), 0) + ":" +
                     std::to_string(sqlite3_column_int(columns.get(), 1)));
  }
  if (resultCode != SQLITE_DONE) FailWithCode(db, resultCode, "reading the table layout");
  if (layout.empty()) {
    if (QueryInt(db, "SELECT count(*) FROM sqlite_schema") != 0)
      Fail(db, true, "it holds no preferences table");
    return false;
  }
  const std::vector<std::string> expected = {"key:1", "type:0", "value:0"};
  if (layout != expected || QueryInt(db, "PRAGMA user_version") != schemaVersion) {
    Fail(db, true, "its preferences table has an unknown layout");
  }
  return true;
}

Value ReadValue(sqlite3* db, sqlite3_stmt* row, const std::string& key) {
  const int storage = sqlite3_column_type(row, 2);
  const int tag = sqlite3_column_type(row, 1) == SQLITE_INTEGER ? sqlite3_column_int(row, 1) : -1;
  switch (static_cast<PreferenceStore::Type>(tag)) {
    case PreferenceStore::Type::Int:
      if (storage == SQLITE_INTEGER) {
        const int64_t number = sqlite3_column_int64(row, 2);
        if (number >= INT_MIN && number <= INT_MAX) return static_cast<int>(number);
      }
      break;
    case PreferenceStore::Type::Float:
      if (storage == SQLITE_FLOAT) {
        const double number = sqlite3_column_double(row, 2);
        if (!std::isfinite(number) || std::fabs(number) <= FLT_MAX) return static_cast<float>(number);
      }
      // SQLite stores NaN as NULL.
      if (storage == SQLITE_NULL) return std::numeric_limits<float>::quiet_NaN();
      break;
    case PreferenceStore::Type::String:
      if (storage == SQLITE_TEXT) return ColumnText(row, 2);
      break;
  }
  Fail(db, true, "the entry '" + key + "' holds a value of the wrong kind");
}

// All or nothing: a file that fails half-way must not leave half of the player's data behind.
ValueMap LoadValues(sqlite3* db) {
  ValueMap loaded;
  Statement rows = Prepare(db, "SELECT key, type, value FROM prefs");
  int resultCode;
  while ((resultCode = sqlite3_step(rows.get())) == SQLITE_ROW) {
    if (sqlite3_column_type(rows.get(), 0) != SQLITE_TEXT)
      Fail(db, true, "an entry has a key that is not text");
    std::string key = ColumnText(rows.get(), 0);
    Value value = ReadValue(db, rows.get(), key);
    loaded.emplace(std::move(key), std::move(value));
  }
  if (resultCode != SQLITE_DONE) FailWithCode(db, resultCode, "reading the preferences");
  return loaded;
}

// WAL with synchronous=NORMAL: a commit is complete once its frames have been handed to the kernel
// with write(), so a process killed right after a setter returns loses nothing; the kernel still
// writes the pages out. Only a power cut or kernel crash can drop the last few commits, and even
// then the WAL checksums drop torn frames and the file stays consistent. FULL would add an fsync
// to every setter, milliseconds on phone flash, for a protection a game's settings do not need.
// Answers whether the log is in use.
bool UseWriteAheadLog(sqlite3* db) {
  const std::string mode = QueryText(db, "PRAGMA journal_mode = WAL");
  // Without WAL (a file system without shared memory) the rollback journal keeps the same promise.
  if (mode != "wal")
    Log::Warning("Preferences: the write-ahead log is unavailable, using journal mode " + mode);
  Execute(db, "PRAGMA synchronous = NORMAL; PRAGMA journal_size_limit = 1048576", "setting up the file");
  return mode == "wal";
}

void BindText(sqlite3_stmt* statement, int index, std::string_view text) {
  sqlite3_bind_text64(statement, index, text.data(), text.size(), SQLITE_STATIC, SQLITE_UTF8);
}

struct ValueBinder {
  sqlite3_stmt* statement;
  int index;
  void operator()(int number) const { sqlite3_bind_int(statement, index, number); }
  void operator()(float number) const { sqlite3_bind_double(statement, index, number); }
  void operator()(const std::string& text) const { BindText(statement, index, text); }
};

std::string TimeStamp() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
  return text;
}

fs::path WithSuffix(fs::path file, std::string_view suffix) {
  file += suffix;
  return file;
}

bool Exists(const fs::path& file) {
  std::error_code ignored;
  return fs::exists(fs::symlink_status(file, ignored));
}

bool AnyExists(const fs::path& file) {
  if (Exists(file)) return true;
  for (const char* suffix : companionSuffixes) {
    if (Exists(WithSuffix(file, suffix))) return true;
  }
  return false;
}

// A mark that neither the database nor any path kept with it carries yet.
std::string FreeAsideMark(const fs::path& file, const std::vector<fs::path>& keptWith) {
  const std::string stamp = ".damaged-" + TimeStamp();
  auto taken = [&](const std::string& mark) {
    if (AnyExists(WithSuffix(file, mark))) return true;
    for (const fs::path& kept : keptWith)
      if (Exists(WithSuffix(kept, mark))) return true;
    return false;
  };
  std::string mark = stamp;
  for (int counter = 2; taken(mark); ++counter) mark = stamp + "-" + std::to_string(counter);
  return mark;
}

void RemoveWithCompanions(const fs::path& file) {
  std::error_code ignored;
  fs::remove(file, ignored);
  for (const char* suffix : companionSuffixes) fs::remove(WithSuffix(file, suffix), ignored);
}

// A new file is made whole beside its place and then renamed into it, so an empty file where the
// database belongs is never one this game left half-made: it is damage.
void CreateFresh(const fs::path& file) {
  const fs::path fresh = WithSuffix(file, freshSuffix);
  RemoveWithCompanions(fresh);
  {
    Database db = OpenFile(fresh.string(), SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
    QueryText(db.get(), "PRAGMA journal_mode = WAL");
    Execute(db.get(), createSql, "creating the table");
  }  // closing folds the log into the file
  std::error_code error;
  fs::rename(fresh, file, error);
  if (error) {
    RemoveWithCompanions(fresh);
    throw OpenError{false, "creating the file: " + error.message()};
  }
}

// The file as a URI that SQLite reads without taking locks or looking for a log.
std::string ImmutableUri(const fs::path& file) {
  static constexpr char hex[] = "0123456789ABCDEF";
  std::string uri = "file:";
  for (const unsigned char c : file.string()) {
    if (std::isalnum(c) || c == '/' || c == '.' || c == '-' || c == '_' || c == '~') {
      uri += static_cast<char>(c);
    } else {
      uri += '%';
      uri += hex[c >> 4];
      uri += hex[c & 15];
    }
  }
  return uri + "?immutable=1";
}

ValueMap ReadAll(sqlite3* db) {
  CheckIntegrity(db);
  return HasPreferenceTable(db) ? LoadValues(db) : ValueMap();
}

// A file that cannot be opened for writing (in a read-only folder, say) is still read, so the
// player keeps their progress for the run. Reading a WAL file needs its shared-memory file; where
// that cannot be made, the file is read as it stands, without the log of a killed run. Answers
// nothing when the file cannot be read at all; damage is raised as at any open.
ValueMap ReadWithoutWriting(const fs::path& file) {
  try {
    return ReadAll(OpenFile(file.string(), SQLITE_OPEN_READONLY).get());
  } catch (const OpenError& failure) {
    if (failure.damaged) throw;
  }
  try {
    return ReadAll(OpenFile(ImmutableUri(file), SQLITE_OPEN_READONLY | SQLITE_OPEN_URI).get());
  } catch (const OpenError& failure) {
    if (failure.damaged) throw;
  }
  return {};
}

// Renames the file and its companions out of the way under `mark`; answers the new name, empty on
// failure.
fs::path SetAside(const fs::path& file, const std::string& mark, std::error_code& error) {
  fs::path aside = WithSuffix(file, mark);
  fs::rename(file, aside, error);
  if (error) return {};
  for (const char* suffix : companionSuffixes) {
    const fs::path companion = WithSuffix(file, suffix);
    if (!fs::exists(fs::symlink_status(companion, error))) continue;
    fs::rename(companion, WithSuffix(aside, suffix), error);
    if (error) fs::remove(companion, error);
    if (error) return {};
  }
  error.clear();
  return aside;
}

}  // namespace

struct PreferenceStore::Connection {
  std::string file;
  std::string log;  // empty when the rollback journal is used
  Database db;
  Statement upsert;
  Statement remove;
  Statement removeAll;
  Statement begin;
  Statement commit;
  Statement rollback;
  std::string failure;  // what SQLite said about the last failed write

  static std::unique_ptr<Connection> Open(const fs::path& file, ValueMap& loaded) {
    std::error_code error;
    if (!Exists(file)) {
      CreateFresh(file);
    } else if (fs::is_regular_file(file, error) && fs::file_size(file, error) == 0 && !error) {
      throw OpenError{true, "the file is empty"};
    }
    auto connection = std::make_unique<Connection>();
    connection->file = file.string();
    connection->db = OpenFile(file.string(), SQLITE_OPEN_READWRITE);
    sqlite3* db = connection->db.get();
    CheckIntegrity(db);
    const bool existing = HasPreferenceTable(db);
    if (existing) loaded = LoadValues(db);
    if (sqlite3_db_readonly(db, "main") == 1) Fail(db, false, "the file is read-only");
    if (UseWriteAheadLog(db)) connection->log = WithSuffix(file, walSuffix).string();
    if (!existing) Execute(db, createSql, "creating the table");
    connection->upsert = Prepare(db, upsertSql);
    connection->remove = Prepare(db, "DELETE FROM prefs WHERE key = ?1");
    connection->removeAll = Prepare(db, "DELETE FROM prefs");
    connection->begin = Prepare(db, "BEGIN IMMEDIATE");
    connection->commit = Prepare(db, "COMMIT");
    connection->rollback = Prepare(db, "ROLLBACK");
    return connection;
  }

  // The file or its log was removed while open: later writes would reach only the open log,
  // which a killed process takes with it.
  bool FilesGone() const {
    struct stat status;
    return lstat(file.c_str(), &status) != 0 || (!log.empty() && lstat(log.c_str(), &status) != 0);
  }

  // A single change is its own statement; several go in one transaction, all or none.
  int Apply(const Changes& changes, const ValueMap& values) {
    int resultCode = SQLITE_OK;
    if (changes.everything || changes.keys.size() != 1) {
      resultCode = Run(begin.get());
      if (resultCode == SQLITE_OK && changes.everything) resultCode = RemoveAll();
    }
    for (auto key = changes.keys.begin(); resultCode == SQLITE_OK && key != changes.keys.end(); ++key) {
      const auto found = values.find(*key);
      resultCode = found == values.end() ? Remove(*key) : Upsert(*key, found->second);
    }
    if (resultCode == SQLITE_OK && !sqlite3_get_autocommit(db.get())) resultCode = Run(commit.get());
    if (resultCode != SQLITE_OK) {
      failure = sqlite3_errmsg(db.get());
      if (!sqlite3_get_autocommit(db.get())) Run(rollback.get());
    }
    return resultCode;
  }

  int Upsert(std::string_view key, const Value& value) {
    BindText(upsert.get(), 1, key);
    sqlite3_bind_int(upsert.get(), 2, static_cast<int>(value.index()));
    std::visit(ValueBinder{upsert.get(), 3}, value);
    return Run(upsert.get());
  }
  int Remove(std::string_view key) {
    BindText(remove.get(), 1, key);
    return Run(remove.get());
  }
  int RemoveAll() { return Run(removeAll.get()); }

  // Each statement is its own transaction: committed when the step is done.
  static int Run(sqlite3_stmt* statement) {
    const int resultCode = sqlite3_step(statement);
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    return resultCode == SQLITE_DONE ? SQLITE_OK : resultCode;
  }
};

PreferenceStore::PreferenceStore(fs::path dbFile, std::vector<fs::path> kept)
    : file(std::move(dbFile)), keptWith(std::move(kept)) {}
PreferenceStore::~PreferenceStore() = default;

std::unique_ptr<PreferenceStore> PreferenceStore::Open(const fs::path& dbFile,
                                                       std::vector<fs::path> keptWith) {
  std::unique_ptr<PreferenceStore> store(new PreferenceStore(dbFile, std::move(keptWith)));
  std::error_code error;
  if (dbFile.has_parent_path()) fs::create_directories(dbFile.parent_path(), error);
  if (error) {
    store->FallBackToMemory("cannot create the folder " + dbFile.parent_path().string() + ": " +
                            error.message());
  } else {
    store->Attach();
  }
  return store;
}

void PreferenceStore::Attach() {
  try {
    Connect();
  } catch (const OpenError& failure) {
    if (failure.damaged) {
      RecoverFromDamage(failure.reason);
    } else {
      FallBackToMemory(failure.reason);
    }
  }
}

void PreferenceStore::Connect() {
  ValueMap loaded;
  try {
    connection = Connection::Open(file, loaded);
    values = std::move(loaded);
  } catch (const OpenError& failure) {
    if (failure.damaged) throw;
    // A file this run cannot write may still be read: the player keeps their data in memory.
    values = loaded.empty() && Exists(file) ? ReadWithoutWriting(file) : std::move(loaded);
    throw;
  }
}

void PreferenceStore::RecoverFromDamage(const std::string& reason) {
  startedFresh = true;
  values.clear();
  const std::string mark = FreeAsideMark(file, keptWith);
  std::error_code error;
  const fs::path aside = SetAside(file, mark, error);
  if (error) {
    FallBackToMemory("the file is damaged (" + reason + ") and cannot be moved aside: " + error.message());
    return;
  }
  std::string message =
      "Preferences file " + file.string() + " is damaged (" + reason + "); it was moved to " + aside.string();
  // What the old values pointed at goes with them, so the fresh ones do not overwrite it.
  for (const fs::path& kept : keptWith) {
    if (!Exists(kept)) continue;
    const fs::path keptAside = WithSuffix(kept, mark);
    fs::rename(kept, keptAside, error);
    message += error ? ", " + kept.string() + " could not be moved (" + error.message() + ")"
                     : ", " + kept.string() + " to " + keptAside.string();
  }
  ReportIssue(LogLevel::Warning, message + ", and the game starts with fresh preferences.");
  try {
    Connect();
  } catch (const OpenError& failure) {
    FallBackToMemory(failure.reason);
  }
}

void PreferenceStore::FallBackToMemory(const std::string& reason) {
  connection.reset();
  ReportIssue(LogLevel::Error, "Preferences cannot be saved to " + file.string() + " (" + reason +
                                   "); the game goes on with its values in memory, and nothing is saved "
                                   "this run.");
}

void PreferenceStore::Rebuild() {
  if (!filesLostReported)
    ReportIssue(LogLevel::Warning, "Preferences file " + file.string() +
                                       " or its write-ahead log was removed while the game ran; it is "
                                       "written again from this run's values.");
  filesLostReported = true;
  connection.reset();  // closing folds the open log into whatever file is left
  ValueMap ignored;
  try {
    connection = Connection::Open(file, ignored);
  } catch (const OpenError& failure) {
    FallBackToMemory(failure.reason);
    return;
  }
  Changes everything{{}, true};
  for (const auto& entry : values) everything.keys.insert(entry.first);
  Commit(everything);
}

void PreferenceStore::Commit(const Changes& changes) {
  if (!watcher) return CheckWrite(connection->Apply(changes, values), changes);
  const WriteRecord record = RecordOf(changes);
  watcher(WriteStage::Starting, record);
  const int resultCode = connection->Apply(changes, values);
  watcher(resultCode == SQLITE_OK ? WriteStage::Committed : WriteStage::Failed, record);
  CheckWrite(resultCode, changes);
}

PreferenceStore::WriteRecord PreferenceStore::RecordOf(const Changes& changes) const {
  WriteRecord record;
  record.deletesAll = changes.everything;
  for (const std::string& key : changes.keys) {
    const auto found = values.find(key);
    if (found == values.end()) {
      record.deleted.push_back(key);
    } else {
      record.set.push_back({key, static_cast<Type>(found->second.index()), found->second});
    }
  }
  return record;
}

void PreferenceStore::SetWriteWatcher(WriteWatcher w) { watcher = std::move(w); }

void PreferenceStore::ReportIssue(LogLevel level, const std::string& message) {
  lastIssue = lastIssue.empty() ? message : lastIssue + "\n" + message;
  Log::Always(level, message);
}

std::string PreferenceStore::Describe(const Changes& changes) const {
  if (changes.everything && changes.keys.empty()) return "deleting every key";
  if (changes.everything || changes.keys.size() != 1)
    return "saving " + std::to_string(changes.keys.size()) + " values together";
  const std::string& key = *changes.keys.begin();
  return (values.find(key) == values.end() ? "deleting '" : "setting '") + key + "'";
}

void PreferenceStore::CheckWrite(int resultCode, const Changes& changes) {
  if (resultCode == SQLITE_OK) {
    writeFailing = false;
    return;
  }
  // One message per run of failures: a full disk must not flood the log every frame.
  if (!writeFailing) {
    ReportIssue(LogLevel::Error, "Could not save preferences (" + Describe(changes) + ") to " +
                                     file.string() + ": " + connection->failure +
                                     "; the values are kept for this run.");
  }
  writeFailing = true;
}

void PreferenceStore::Changed(std::string_view key) {
  if (batchDepth > 0) {
    batched.keys.emplace(key);
    return;
  }
  Changes one;
  one.keys.emplace(key);
  Write(one);
}

void PreferenceStore::Write(const Changes& changes) {
  if (!connection || (changes.keys.empty() && !changes.everything)) return;
  FrameProfile::Scope scope("save");
  // Rebuilding writes every value, these changes among them.
  if (connection->FilesGone()) return Rebuild();
  Commit(changes);
}

PreferenceStore::Batch::Batch(PreferenceStore* owner) : store(owner) {
  if (store) ++store->batchDepth;
}

PreferenceStore::Batch::~Batch() {
  if (!store || --store->batchDepth > 0) return;
  store->Write(std::exchange(store->batched, {}));
}

template <typename T>
T PreferenceStore::Get(std::string_view key, T defaultValue) const {
  const auto found = values.find(key);
  if (found == values.end()) return defaultValue;
  const T* value = std::get_if<T>(&found->second);
  return value ? *value : defaultValue;
}

void PreferenceStore::Set(std::string_view key, Value value) {
  auto found = values.find(key);
  if (found == values.end()) {
    found = values.emplace(std::string(key), std::move(value)).first;
  } else {
    found->second = std::move(value);
  }
  Changed(key);
}

int PreferenceStore::GetInt(std::string_view key, int defaultValue) const { return Get(key, defaultValue); }
void PreferenceStore::SetInt(std::string_view key, int value) { Set(key, value); }
float PreferenceStore::GetFloat(std::string_view key, float defaultValue) const {
  return Get(key, defaultValue);
}
void PreferenceStore::SetFloat(std::string_view key, float value) { Set(key, value); }
std::string PreferenceStore::GetString(std::string_view key, std::string_view defaultValue) const {
  return Get(key, std::string(defaultValue));
}
void PreferenceStore::SetString(std::string_view key, std::string_view value) {
  Set(key, std::string(value));
}

bool PreferenceStore::HasKey(std::string_view key) const { return values.find(key) != values.end(); }

void PreferenceStore::DeleteKey(std::string_view key) {
  const auto found = values.find(key);
  if (found == values.end()) return;
  values.erase(found);
  Changed(key);
}

void PreferenceStore::DeleteAll() {
  values.clear();
  Changes everything{{}, true};
  if (batchDepth == 0) return Write(everything);
  batched = std::move(everything);
}

std::vector<PreferenceStore::Entry> PreferenceStore::All() const {
  std::vector<Entry> entries;
  entries.reserve(values.size());
  for (const auto& [key, value] : values) entries.push_back({key, static_cast<Type>(value.index()), value});
  return entries;
}

std::string PreferenceStore::LastIssue() const { return lastIssue; }
bool PreferenceStore::IsPersistent() const { return connection != nullptr; }
bool PreferenceStore::IsSaving() const { return connection && !writeFailing; }
bool PreferenceStore::StartedFresh() const { return startedFresh; }

}  // namespace Engine
