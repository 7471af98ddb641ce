/*
 * Tests the SQLite-backed preference store and the folder it lives in. The plain tests write
 * through one store, close it and check what a second one reads from the same file. Others damage,
 * remove or lock the files and expect a usable store and one log line that tells of it. Crash
 * behaviour is tested by copying the database with its write-ahead log at a given moment, or by
 * forking a writer and killing it. The fixture's log capture holds each line, so a test can also
 * show that nothing was reported.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <optional>
#include <random>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/DataFolder.h"
#include "engine/prefs/PreferenceStore.h"
#include "tests/support/WithoutFileOverride.h"

namespace {

namespace fs = std::filesystem;
using Engine::LogLevel;
using Engine::PreferenceStore;
using Type = PreferenceStore::Type;
using Value = PreferenceStore::Value;

// Owns a fresh folder that is deleted with all its content when the object goes.
class TemporaryFolder {
 public:
  TemporaryFolder() {
    // mkdtemp replaces the six X characters in this string itself, so it must be a writable
    // buffer, and the path is taken from it afterwards.
    std::string pattern = (fs::temp_directory_path() / "makeover-prefs-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    path = pattern;
  }
  ~TemporaryFolder() {
    // Removal errors are swallowed, since an exception leaving a destructor would end the test
    // program.
    std::error_code ignored;
    fs::remove_all(path, ignored);
  }
  const fs::path& Path() const { return path; }

 private:
  fs::path path;
};

// Takes over the global log sink for its lifetime. The sink captures this object, so the object
// must not be moved or copied while it is in place.
class PrefsLogCapture {
 public:
  struct Line {
    LogLevel level;
    std::string text;
  };
  PrefsLogCapture() {
    Engine::Log::SetSink([this](LogLevel level, std::string_view text) {
      lines.push_back({level, std::string(text)});
    });
  }
  ~PrefsLogCapture() { Engine::Log::SetSink(nullptr); }
  const std::vector<Line>& Lines() const { return lines; }

 private:
  std::vector<Line> lines;
};

// Answers an empty string for a file that cannot be opened, the same as for an empty one.
std::string ReadBytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

void WriteBytes(const fs::path& file, const std::string& bytes) {
  std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

// What a process killed at this moment leaves: the database and its log as they stand, copied
// into `folder`. Answers the copy of the database.
fs::path CopyAsKilled(const fs::path& file, const fs::path& folder) {
  fs::create_directories(folder);
  // The log has to travel with the database, because committed values may so far exist only there.
  // The suffix is kept on the copy, as SQLite finds the log by the database's name. The "-shm"
  // file is left out, since SQLite can rebuild it from the log.
  for (const char* suffix : {"", "-wal"}) {
    const fs::path from = file.string() + suffix;
    if (fs::exists(from)) fs::copy_file(from, folder / (file.filename().string() + suffix));
  }
  return folder / file.filename();
}

// NaN equals NaN and -0 differs from +0.
bool SameValue(const Value& a, const Value& b) {
  // Values of different types are unequal even when their numbers match, such as int 1 and float
  // 1.
  if (a.index() != b.index()) return false;
  if (const float* x = std::get_if<float>(&a)) {
    const float y = std::get<float>(b);
    if (std::isnan(*x) || std::isnan(y)) return std::isnan(*x) && std::isnan(y);
    // The sign is compared separately because 0.0f == -0.0f holds.
    return *x == y && std::signbit(*x) == std::signbit(y);
  }
  return a == b;
}

std::string Describe(const Value& value) {
  return std::visit(
      [](const auto& v) {
        std::ostringstream out;
        out << v;
        return out.str();
      },
      value);
}

// The cast relies on the Type enumerators having the same order as the alternatives of Value, so
// changing one means changing the other.
void SetValue(PreferenceStore& store, const std::string& key, const Value& value) {
  switch (static_cast<Type>(value.index())) {
    case Type::Int:
      store.SetInt(key, std::get<int>(value));
      break;
    case Type::Float:
      store.SetFloat(key, std::get<float>(value));
      break;
    case Type::String:
      store.SetString(key, std::get<std::string>(value));
      break;
  }
}

// What the typed getter of the value's own type answers; the sentinel default must not come back.
Value GetValueOfSameType(const PreferenceStore& store, const std::string& key, const Value& like) {
  switch (static_cast<Type>(like.index())) {
    case Type::Int:
      return store.GetInt(key, -12345);
    case Type::Float:
      return store.GetFloat(key, -12345.0f);
    case Type::String:
      return store.GetString(key, "<default>");
  }
  // Reached only if the variant's index matches none of the enumerators.
  return {};
}

class PreferenceStoreTest : public ::testing::Test {
 protected:
  fs::path File() const { return temp.Path() / "prefs.sqlite"; }

  // Opens the file and expects no trouble at all. The expectations are not fatal, so the store is
  // returned even when one fails.
  std::unique_ptr<PreferenceStore> OpenCleanly() {
    auto store = PreferenceStore::Open(File());
    EXPECT_TRUE(store->IsPersistent());
    EXPECT_EQ(store->LastIssue(), "");
    return store;
  }

  // Directory order is unspecified, so the names are sorted to let two listings be compared.
  std::vector<fs::path> FilesInFolder() const {
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(temp.Path())) files.push_back(entry.path().filename());
    std::sort(files.begin(), files.end());
    return files;
  }

  TemporaryFolder temp;
  PrefsLogCapture log;
};

TEST_F(PreferenceStoreTest, EveryTypeSurvivesReopen) {
  // The strings with an embedded NUL are built with an explicit length, or they would end at the
  // NUL. They and the empty key show that keys and values are stored by length.
  const std::vector<std::pair<std::string, Value>> cases = {
      {"int.zero", 0},
      {"int.negative", -1},
      {"int.min", std::numeric_limits<int>::min()},
      {"int.max", std::numeric_limits<int>::max()},
      {"float.fraction", 0.1f},
      {"float.negativeZero", -0.0f},
      {"float.max", std::numeric_limits<float>::max()},
      {"float.denormal", std::numeric_limits<float>::denorm_min()},
      {"float.infinity", -std::numeric_limits<float>::infinity()},
      {"float.nan", std::numeric_limits<float>::quiet_NaN()},
      {"text.empty", std::string()},
      {"text.unicode", std::string("h\xC3\xA9llo \xE2\x9C\xA8")},
      {"text.embeddedNul", std::string("a\0b", 3)},
      {"text.json", std::string(R"({"levelType":0,"displayLevel":1})")},
      {"text.long", std::string(100000, 'x')},
      {std::string("key\0with nul", 12), 7},
      {"", 42},
  };
  {
    // The store is closed at the end of this block, so what follows is read back from the file.
    auto store = OpenCleanly();
    for (const auto& [key, value] : cases) SetValue(*store, key, value);
  }
  auto reopened = OpenCleanly();
  EXPECT_EQ(reopened->All().size(), cases.size());
  for (const auto& [key, value] : cases) {
    SCOPED_TRACE("key " + key);
    EXPECT_TRUE(reopened->HasKey(key));
    const Value got = GetValueOfSameType(*reopened, key, value);
    EXPECT_TRUE(SameValue(got, value)) << "got " << Describe(got) << ", expected " << Describe(value);
  }
  EXPECT_TRUE(log.Lines().empty());
}

TEST_F(PreferenceStoreTest, OtherTypeOrMissingKeyAnswersDefault) {
  {
    auto store = OpenCleanly();
    store->SetInt("coins", 100);
    store->SetFloat("volume", 0.5f);
    store->SetString("DataLevel", "{}");
  }
  // Each pass ends by writing "coins" again with the same value, so the second pass reads a row
  // that has been overwritten once. A getter must answer the caller's default both when the key is
  // absent and when the value has another type, with no conversion between number types.
  for (int pass = 0; pass < 2; ++pass) {
    SCOPED_TRACE(pass == 0 ? "fresh from disk" : "after rewriting in place");
    auto store = OpenCleanly();
    EXPECT_EQ(store->GetInt("volume", 3), 3);
    EXPECT_EQ(store->GetInt("DataLevel", 4), 4);
    EXPECT_EQ(store->GetInt("missing", 5), 5);
    // Without a default argument the getters answer 0, 0.0f and the empty string.
    EXPECT_EQ(store->GetInt("missing"), 0);
    EXPECT_EQ(store->GetFloat("coins", 1.5f), 1.5f);
    EXPECT_EQ(store->GetFloat("DataLevel", 2.5f), 2.5f);
    EXPECT_EQ(store->GetFloat("missing"), 0.0f);
    EXPECT_EQ(store->GetString("coins", "d1"), "d1");
    EXPECT_EQ(store->GetString("volume", "d2"), "d2");
    EXPECT_EQ(store->GetString("missing"), "");
    EXPECT_EQ(store->GetInt("coins", 9), 100);
    EXPECT_FALSE(store->HasKey("missing"));
    store->SetInt("coins", 100);
  }
}

TEST_F(PreferenceStoreTest, SettingAnotherTypeReplacesTheValue) {
  {
    auto store = OpenCleanly();
    store->SetString("showRate", "yes");
    store->SetInt("showRate", 1);
    EXPECT_EQ(store->GetString("showRate", "none"), "none");
  }
  auto reopened = OpenCleanly();
  // One entry, not two: a key holds a single value whatever its type, and the later write took the
  // place of the string.
  ASSERT_EQ(reopened->All().size(), 1u);
  EXPECT_EQ(reopened->All()[0].type, Type::Int);
  EXPECT_EQ(reopened->GetInt("showRate"), 1);
  EXPECT_EQ(reopened->GetString("showRate", "none"), "none");
}

TEST_F(PreferenceStoreTest, DeletionsPersist) {
  {
    auto store = OpenCleanly();
    store->SetInt("a", 1);
    store->SetFloat("b", 2.0f);
    store->SetString("c", "three");
    store->DeleteKey("b");
    // Deleting a key that was never set is allowed and must not be reported as an issue.
    store->DeleteKey("never set");
    EXPECT_FALSE(store->HasKey("b"));
  }
  {
    auto store = OpenCleanly();
    EXPECT_TRUE(store->HasKey("a"));
    EXPECT_FALSE(store->HasKey("b"));
    EXPECT_TRUE(store->HasKey("c"));
    store->DeleteAll();
    EXPECT_TRUE(store->All().empty());
    // Written after DeleteAll in the same run, so it must survive while everything before it is
    // gone.
    store->SetInt("after", 1);
  }
  auto reopened = OpenCleanly();
  ASSERT_EQ(reopened->All().size(), 1u);
  EXPECT_EQ(reopened->GetInt("after"), 1);
}

TEST_F(PreferenceStoreTest, AllListsEveryKeySortedByByteOrder) {
  auto store = OpenCleanly();
  store->SetString("b", "bee");
  store->SetInt("a2", 2);
  store->SetFloat("B", 0.25f);
  store->SetInt("a", 1);
  store->SetInt("a", 11);
  store->DeleteKey("a2");
  store->SetString("\xC3\xA9t\xC3\xA9", "summer");

  // By bytes, "B" (0x42) comes before "a" (0x61), and the accented key, which starts with 0xC3,
  // comes last. That last place needs the bytes to be compared as unsigned.
  const std::vector<PreferenceStore::Entry> expected = {
      {"B", Type::Float, 0.25f},
      {"a", Type::Int, 11},
      {"b", Type::String, std::string("bee")},
      {"\xC3\xA9t\xC3\xA9", Type::String, std::string("summer")},
  };
  // The first list comes from the running store and the second from a new store on the same file,
  // so both must sort alike.
  for (const auto& entries : {store->All(), OpenCleanly()->All()}) {
    ASSERT_EQ(entries.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
      SCOPED_TRACE("entry " + std::to_string(i));
      EXPECT_EQ(entries[i].key, expected[i].key);
      EXPECT_EQ(entries[i].type, expected[i].type);
      EXPECT_TRUE(SameValue(entries[i].value, expected[i].value));
    }
  }
}

TEST_F(PreferenceStoreTest, FolderThatCannotBeCreatedGivesAWorkingStoreInMemory) {
  // A regular file in the place of a parent folder makes creation fail whatever rights the test
  // runs with.
  const fs::path blocker = temp.Path() / "not-a-folder";
  WriteBytes(blocker, "a file where the folder should be");
  const fs::path file = blocker / "data" / "prefs.sqlite";

  auto store = PreferenceStore::Open(file);
  ASSERT_NE(store, nullptr);
  EXPECT_FALSE(store->IsPersistent());
  // The issue names the preference file, while the log line is checked for the path that stands in
  // the way.
  EXPECT_NE(store->LastIssue().find(file.string()), std::string::npos) << store->LastIssue();
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_EQ(log.Lines()[0].level, LogLevel::Error);
  EXPECT_NE(log.Lines()[0].text.find(blocker.string()), std::string::npos) << log.Lines()[0].text;

  store->SetInt("coins", 5);
  store->SetString("name", "Ava");
  EXPECT_EQ(store->GetInt("coins"), 5);
  EXPECT_EQ(store->GetString("name"), "Ava");
  store->DeleteKey("coins");
  EXPECT_FALSE(store->HasKey("coins"));
  EXPECT_EQ(ReadBytes(blocker), "a file where the folder should be");
}

// --- damaged files -----------------------------------------------------------------------------

void MakeDatabase(const fs::path& file, const char* sql) {
  // Uses SQLite directly, so the file gets a layout that the store itself would not create.
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
  sqlite3_close(db);
}

// Writes 300 values of 100 characters, about 30,000 bytes, so that the database spans several
// pages and damage can hit one beyond the header. The store closes on return, before a caller
// touches the file.
void MakeStoreWithManyPages(const fs::path& file) {
  auto store = PreferenceStore::Open(file);
  for (int i = 0; i < 300; ++i) store->SetString("key" + std::to_string(i), std::string(100, 'a' + i % 26));
}

// One way to spoil a file. The maker is a plain function pointer, so the lambdas in the table
// cannot capture anything and get the path as their argument.
struct DamageCase {
  const char* name;
  void (*make)(const fs::path& file);
  bool withWriteAheadLog;  // a stray -wal beside the file must move with it
};

const DamageCase damageCases[] = {
    {"TruncatedDatabase",
     [](const fs::path& file) {
       MakeStoreWithManyPages(file);
       fs::resize_file(file, fs::file_size(file) / 2);
     },
     false},
    {"TruncatedInsideHeader",
     [](const fs::path& file) {
       MakeStoreWithManyPages(file);
       // SQLite's header takes 100 bytes, so 60 cut it off in the middle.
       fs::resize_file(file, 60);
     },
     false},
    {"GarbledPage",
     [](const fs::path& file) {
       MakeStoreWithManyPages(file);
       std::string bytes = ReadBytes(file);
       // Overwrites bytes 8 to 1999 of the second 4096-byte block with a fixed pattern. The first
       // block, with the header, stays whole, so the damage lies deeper in the file.
       for (size_t i = 4096 + 8; i < 4096 + 2000; ++i) bytes[i] = static_cast<char>(i * 37);
       WriteBytes(file, bytes);
     },
     false},
    {"BrokenFreeList",
     [](const fs::path& file) {
       MakeStoreWithManyPages(file);
       // Deleting everything puts the emptied pages on SQLite's free list. The temporary store
       // closes at the end of this statement, before the bytes are read and patched.
       PreferenceStore::Open(file)->DeleteAll();
       // The first free-list page now points back at the header page; the table itself reads fine.
       std::string bytes = ReadBytes(file);
       // Offset 32 of the header holds the number of the first free-list page as four big-endian
       // bytes; writing 1 there names the header's own page.
       bytes.replace(32, 4, std::string("\0\0\0\1", 4));
       WriteBytes(file, bytes);
     },
     false},
    {"RandomBytes",
     [](const fs::path& file) {
       // The fixed seed gives the same bytes on each run.
       std::mt19937 random(7);
       std::string bytes(8192, '\0');
       for (char& byte : bytes) byte = static_cast<char>(random());
       WriteBytes(file, bytes);
     },
     true},
    {"TextFile", [](const fs::path& file) { WriteBytes(file, "coins=100\nlevel=3\n"); }, true},
    // A file system that lost the contents of a file it had: nothing of ours is ever this empty.
    {"EmptyFile", [](const fs::path& file) { WriteBytes(file, ""); }, true},
    {"OtherDatabase",
     [](const fs::path& file) { MakeDatabase(file, "CREATE TABLE scores (name TEXT, points INTEGER)"); },
     false},
    {"WrongTableLayout",
     [](const fs::path& file) {
       // The table has the expected name but other columns, so finding a table called prefs is not
       // enough to accept a file.
       MakeDatabase(file, "CREATE TABLE prefs (name TEXT PRIMARY KEY, data BLOB)");
     },
     false},
    {"UnknownTypeTag",
     [](const fs::path& file) {
       // The layout and version are in order here; the fault is in a row, whose type tag 7 matches
       // none of the three value types.
       MakeDatabase(
           file,
           "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value) WITHOUT ROWID;"
           "PRAGMA user_version = 1; INSERT INTO prefs VALUES ('coins', 7, 100)");
     },
     false},
};

void PrintTo(const DamageCase& damage, std::ostream* out) { *out << damage.name; }

// Adds the parameter to the ordinary fixture, so each kind of damage gets a folder and a log
// capture of its own.
class DamagedPreferenceFileTest : public PreferenceStoreTest,
                                  public ::testing::WithParamInterface<DamageCase> {};

TEST_P(DamagedPreferenceFileTest, IsSetAsideWithWhatItKeptAndAFreshStoreWorks) {
  GetParam().make(File());
  const fs::path wal = fs::path(File().string() + "-wal");
  if (GetParam().withWriteAheadLog) WriteBytes(wal, "stray log frames");
  // Taken before the store opens the file, as the reference for the set-aside copy.
  const std::string damagedBytes = ReadBytes(File());
  const fs::path photos = temp.Path() / "photos";
  fs::create_directories(photos);
  WriteBytes(photos / "0.png", "the first look");
  // Some makers go through the store themselves. None of that may have logged, or the count of one
  // line below would not be about the opening under test.
  ASSERT_TRUE(log.Lines().empty());

  // The second argument lists the folders that belong to the values and must be moved aside
  // together with the file.
  auto store = PreferenceStore::Open(File(), {photos});

  const std::vector<fs::path> files = FilesInFolder();
  // The mark is ".damaged-" with eight digits, a hyphen and six more. regex_match needs the whole
  // name to fit, so the moved "-wal" file beside it is not taken for the database copy.
  const std::regex asideName(R"(prefs\.sqlite\.damaged-\d{8}-\d{6})");
  const auto aside = std::find_if(files.begin(), files.end(), [&](const fs::path& name) {
    return std::regex_match(name.string(), asideName);
  });
  ASSERT_NE(aside, files.end()) << "no set-aside copy among " << ::testing::PrintToString(files);
  const fs::path asidePath = temp.Path() / *aside;
  EXPECT_EQ(ReadBytes(asidePath), damagedBytes);
  if (GetParam().withWriteAheadLog) {
    // A stray log left at the old name could be taken for the log of the fresh database, so it has
    // to move too.
    EXPECT_EQ(ReadBytes(asidePath.string() + "-wal"), "stray log frames");
  }
  // The photos go with the values that count them, under the same mark, before a win reuses 0.png.
  const std::string mark = aside->string().substr(File().filename().string().size());
  EXPECT_FALSE(fs::exists(photos));
  EXPECT_EQ(ReadBytes(temp.Path() / ("photos" + mark) / "0.png"), "the first look");
  EXPECT_TRUE(store->StartedFresh());

  ASSERT_EQ(log.Lines().size(), 1u);
  const auto& warning = log.Lines()[0];
  EXPECT_EQ(warning.level, LogLevel::Warning);
  EXPECT_NE(warning.text.find(File().string()), std::string::npos) << warning.text;
  EXPECT_NE(warning.text.find(asidePath.string()), std::string::npos) << warning.text;
  EXPECT_NE(warning.text.find("photos" + mark), std::string::npos) << warning.text;
  EXPECT_EQ(store->LastIssue(), warning.text);

  EXPECT_TRUE(store->IsPersistent());
  EXPECT_TRUE(store->All().empty());
  store->SetInt("coins", 250);
  store->SetString("DataLevel", "{}");
  // Closes the store, so the values are next read from the new file and not from memory.
  store.reset();

  auto reopened = OpenCleanly();
  EXPECT_EQ(reopened->GetInt("coins"), 250);
  EXPECT_EQ(reopened->GetString("DataLevel"), "{}");
  // Still the one line from the first opening: the fresh file is accepted without a word, and the
  // copy set aside stays as it was.
  EXPECT_EQ(log.Lines().size(), 1u);
  EXPECT_EQ(ReadBytes(asidePath), damagedBytes);
}

INSTANTIATE_TEST_SUITE_P(Cases, DamagedPreferenceFileTest, ::testing::ValuesIn(damageCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The mark counts in whole seconds and the two rounds normally fall within the same one, so the
// names would clash. The second copy must then get another name and not replace the first.
TEST_F(PreferenceStoreTest, DamageTwiceInOneSecondKeepsBothCopies) {
  const fs::path photos = temp.Path() / "photos";
  for (const char* which : {"first", "second"}) {
    WriteBytes(File(), std::string(which) + " damaged file");
    fs::create_directories(photos);
    WriteBytes(photos / "0.png", std::string(which) + " photo");
    PreferenceStore::Open(File(), {photos});
  }

  std::vector<std::string> asideContents;
  for (const fs::path& name : FilesInFolder()) {
    if (name.string().find(".damaged-") == std::string::npos) continue;
    const fs::path path = temp.Path() / name;
    // Contents are compared, not names, as the marks depend on the clock. A folder stands for the
    // photo inside it, which gives four entries for two rounds.
    asideContents.push_back(fs::is_directory(path) ? ReadBytes(path / "0.png") : ReadBytes(path));
  }
  std::sort(asideContents.begin(), asideContents.end());
  EXPECT_EQ(asideContents, (std::vector<std::string>{"first damaged file", "first photo",
                                                     "second damaged file", "second photo"}));
}

TEST_F(PreferenceStoreTest, AStoreThatIsFineKeepsWhatItKeepsWith) {
  const fs::path photos = temp.Path() / "photos";
  // The temporary store closes at the end of the statement and leaves a sound file for the opening
  // below.
  PreferenceStore::Open(File(), {photos})->SetInt("NumTexture", 1);
  fs::create_directories(photos);
  WriteBytes(photos / "0.png", "the first look");
  auto store = PreferenceStore::Open(File(), {photos});
  EXPECT_TRUE(store->IsPersistent());
  // With a sound file nothing is moved, even though the photos folder was named as one that goes
  // along with the values.
  EXPECT_FALSE(store->StartedFresh());
  EXPECT_EQ(store->GetInt("NumTexture"), 1);
  EXPECT_EQ(ReadBytes(photos / "0.png"), "the first look");
}

// --- batches -----------------------------------------------------------------------------------

TEST_F(PreferenceStoreTest, ABatchIsReadAtOnceAndReachesTheFileWhenTheOutermostBatchEnds) {
  auto store = OpenCleanly();
  store->SetInt("NumTexture", 0);
  store->SetInt("NumLike0", 7);
  store->SetString("left alone", "yes");
  int kills = 0;
  // Shows what would be left if the process died now: it copies the files into a new numbered
  // folder, opens the copy and lists its entries as "key=value". The running store is not touched.
  auto keysAfterKill = [&] {
    auto copy = PreferenceStore::Open(CopyAsKilled(File(), temp.Path() / ("kill" + std::to_string(++kills))));
    std::vector<std::string> keys;
    for (const auto& entry : copy->All()) keys.push_back(entry.key + "=" + Describe(entry.value));
    return keys;
  };
  const std::vector<std::string> before = {"NumLike0=7", "NumTexture=0", "left alone=yes"};
  ASSERT_EQ(keysAfterKill(), before);
  {
    PreferenceStore::Batch batch(store.get());
    store->SetInt("NumLike0", 1200);
    store->DeleteKey("left alone");
    {
      // The end of this inner batch must not write anything, because the outer one is still open.
      // The check at the end of the outer block would otherwise find NumStyle0 in the file.
      PreferenceStore::Batch inner(store.get());
      store->SetInt("NumStyle0", 1);
    }
    store->SetInt("NumTexture", 1);
    // The running store answers with the batch's values at once, although the file still holds the
    // old ones.
    EXPECT_EQ(store->GetInt("NumLike0"), 1200);
    EXPECT_EQ(store->GetInt("NumStyle0"), 1);
    EXPECT_FALSE(store->HasKey("left alone"));
    EXPECT_EQ(keysAfterKill(), before) << "nothing of the batch reaches the file before it ends";
  }
  const std::vector<std::string> after = {"NumLike0=1200", "NumStyle0=1", "NumTexture=1"};
  EXPECT_EQ(keysAfterKill(), after);
  {
    PreferenceStore::Batch batch(store.get());
    // Order within a batch counts: GOLD is set after the deletion and so is the one key left when
    // the batch ends.
    store->DeleteAll();
    store->SetInt("GOLD", 5);
    EXPECT_EQ(keysAfterKill(), after);
  }
  EXPECT_EQ(keysAfterKill(), std::vector<std::string>{"GOLD=5"});
  { PreferenceStore::Batch nothing(store.get()); }
  // A null store is accepted, which spares callers a check. Neither this nor the empty batch above
  // may log anything.
  PreferenceStore::Batch overNoStore(nullptr);
  EXPECT_TRUE(log.Lines().empty());
}

// --- a killed writer ---------------------------------------------------------------------------

// Forks a child that runs `write` with the write end of a pipe, on which it sends one byte per
// acknowledged write; kills it once `killAfter` have come. Answers every acknowledgement sent,
// those still in the pipe when it died included.
int KillAfterAcknowledgements(int killAfter, const std::function<void(int)>& write) {
  int pipeEnds[2];
  // A failure here or in fork answers -1, which lies below any kill count and so fails the
  // caller's comparison.
  if (pipe(pipeEnds) != 0) return -1;
  const pid_t child = fork();
  if (child == -1) return -1;
  if (child == 0) {
    close(pipeEnds[0]);
    write(pipeEnds[1]);
    // _exit leaves without running destructors or exit handlers, so the child does not go on into
    // the parent's test run or clean up its folder.
    _exit(0);
  }
  // The parent has to close its copy of the write end; otherwise the draining loop below would
  // never see the end of the pipe.
  close(pipeEnds[1]);

  int acknowledged = 0;
  char buffer[256];
  while (acknowledged < killAfter) {
    // Asks for no more than are still needed, so this loop stops at exactly killAfter and leaves
    // further acknowledgements to be counted later.
    const ssize_t got = read(pipeEnds[0], buffer, std::min<size_t>(sizeof buffer, killAfter - acknowledged));
    if (got <= 0) break;
    acknowledged += static_cast<int>(got);
  }
  // SIGKILL cannot be caught, so the child gets no chance to flush or close anything.
  kill(child, SIGKILL);
  int status = 0;
  waitpid(child, &status, 0);
  // The child is dead by now, so what remains in the pipe is final. These bytes stand for writes
  // that had also returned, and they have to be counted for the caller's check to be strict.
  for (ssize_t got; (got = read(pipeEnds[0], buffer, sizeof buffer)) > 0;)
    acknowledged += static_cast<int>(got);
  close(pipeEnds[0]);
  // A child that left with one of its own exit codes was not killed while writing, and the test
  // would prove nothing.
  EXPECT_TRUE(WIFSIGNALED(status)) << "child ended on its own with status " << status;
  return acknowledged;
}

// Runs in the child, one byte per finished write. A failed write ends the child with code 4, which
// the parent reports.
void Acknowledge(int acknowledgements) {
  const char ack = 1;
  if (write(acknowledgements, &ack, 1) != 1) _exit(4);
}

// The child writes ever more values and acknowledges each once its setter has returned.
[[noreturn]] void WriteUntilKilled(const fs::path& file, int acknowledgements) {
  auto store = PreferenceStore::Open(file);
  if (!store->IsPersistent()) _exit(3);
  // The bound only keeps a child that is never killed from running for good.
  for (int i = 0; i < 1000000; ++i) {
    const std::string key = "k" + std::to_string(i);
    switch (i % 3) {
      case 0:
        store->SetInt(key, i);
        break;
      case 1:
        store->SetFloat(key, i * 0.5f);
        break;
      default:
        store->SetString(key, "value " + std::to_string(i));
        break;
    }
    // Written after the key, so a counter of i implies that key i was written before it. With n
    // acknowledgements the last confirmed round is n - 1.
    store->SetInt("counter", i);
    Acknowledge(acknowledgements);
  }
  _exit(0);
}

// A harness that kills the game trusts the watcher's word: not in the file when a write starts, in
// it once committed.
TEST_F(PreferenceStoreTest, AWriteWatcherHearsEachWriteBeforeAndAfterItReachesTheFile) {
  auto store = OpenCleanly();
  store->SetInt("GOLD", 1);
  std::vector<std::string> heard;
  int copies = 0;
  // Turns each notice into a line with its stage and content, and adds the GOLD value that a copy
  // of the files made at that very moment would give. This ties the watcher's word to the state on
  // disk.
  store->SetWriteWatcher([&](PreferenceStore::WriteStage stage, const PreferenceStore::WriteRecord& record) {
    std::string line = stage == PreferenceStore::WriteStage::Starting    ? "starting"
                       : stage == PreferenceStore::WriteStage::Committed ? "committed"
                                                                         : "failed";
    if (record.deletesAll) line += " all";
    for (const auto& entry : record.set) line += " " + entry.key + "=" + Describe(entry.value);
    for (const auto& key : record.deleted) line += " -" + key;
    auto killed =
        PreferenceStore::Open(CopyAsKilled(File(), temp.Path() / ("kill" + std::to_string(++copies))));
    heard.push_back(line + " | file GOLD=" + std::to_string(killed->GetInt("GOLD", -1)));
  });
  store->SetInt("GOLD", 2);
  {
    PreferenceStore::Batch batch(store.get());
    store->SetInt("GOLD", 3);
    store->SetString("name", "x");
    // The name is set and deleted within one batch, so the record carries just the deletion.
    store->DeleteKey("name");
  }
  // Nothing is stored under this key, so no write starts and the watcher hears nothing.
  store->DeleteKey("never set");
  store->DeleteAll();
  // Each write gives a pair of lines. At "starting" the file still has the old GOLD, at
  // "committed" the new one: 1 to 2, then 2 to 3, then 3 to -1, the default answered once all is
  // deleted.
  const std::vector<std::string> expected = {
      "starting GOLD=2 | file GOLD=1",       "committed GOLD=2 | file GOLD=2",
      "starting GOLD=3 -name | file GOLD=2", "committed GOLD=3 -name | file GOLD=3",
      "starting all | file GOLD=3",          "committed all | file GOLD=-1"};
  EXPECT_EQ(heard, expected);
}

// The parameter is the number of acknowledgements to wait for before the kill.
class KilledWriterTest : public PreferenceStoreTest, public ::testing::WithParamInterface<int> {};

TEST_P(KilledWriterTest, LosesNoAcknowledgedValue) {
  const int killAfter = GetParam();
  const int acknowledged = KillAfterAcknowledgements(
      killAfter, [&](int acknowledgements) { WriteUntilKilled(File(), acknowledgements); });
  ASSERT_GE(acknowledged, killAfter);

  auto store = OpenCleanly();
  // More than acknowledged - 1 is possible, since the child may have finished a write and died
  // before it sent the byte.
  EXPECT_GE(store->GetInt("counter", -1), acknowledged - 1);
  int missing = 0;
  for (int i = 0; i < acknowledged; ++i) {
    const std::string key = "k" + std::to_string(i);
    switch (i % 3) {
      case 0:
        // The comparison adds 1 for a lost or altered value, so one check at the end covers all
        // the keys.
        missing += store->GetInt(key, -1) != i;
        break;
      case 1:
        // Halves of such small integers are exact in a float, so a plain comparison is right.
        missing += store->GetFloat(key, -1.0f) != i * 0.5f;
        break;
      default:
        missing += store->GetString(key) != "value " + std::to_string(i);
        break;
    }
  }
  EXPECT_EQ(missing, 0) << "of " << acknowledged << " acknowledged values";
}

// Kills right after the first write, early on, and after several hundred writes.
INSTANTIATE_TEST_SUITE_P(KillPoints, KilledWriterTest, ::testing::Values(1, 37, 400));

constexpr int batchWidth = 12;

// Batch i sets every key of one group to i and adds a key of its own, as a win sets a photo
// record and the progression together; each batch is acknowledged once it has ended.
[[noreturn]] void WriteBatchesUntilKilled(const fs::path& file, int acknowledgements) {
  auto store = PreferenceStore::Open(file);
  if (!store->IsPersistent()) _exit(3);
  for (int i = 0; i < 1000000; ++i) {
    {
      // The block ends the batch before the acknowledgement below is sent; acknowledging inside it
      // would confirm values that are not yet in the file.
      PreferenceStore::Batch batch(store.get());
      for (int k = 0; k < batchWidth; ++k) store->SetInt("group" + std::to_string(k), i);
      // A key that belongs to this batch alone, so the reader can tell which batches arrived even
      // though the group keys are overwritten each time.
      store->SetString("batch" + std::to_string(i), std::string(300, static_cast<char>('a' + i % 26)));
    }
    Acknowledge(acknowledgements);
  }
  _exit(0);
}

class KilledBatchWriterTest : public PreferenceStoreTest, public ::testing::WithParamInterface<int> {};

TEST_P(KilledBatchWriterTest, LeavesEachBatchWholeOrNotAtAll) {
  const int killAfter = GetParam();
  const int acknowledged = KillAfterAcknowledgements(
      killAfter, [&](int acknowledgements) { WriteBatchesUntilKilled(File(), acknowledgements); });
  ASSERT_GE(acknowledged, killAfter);

  auto store = OpenCleanly();
  // The group's shared value is the number of the last batch that reached the file, and the rest
  // of the checks are measured against it.
  const int last = store->GetInt("group0", -1);
  EXPECT_GE(last, acknowledged - 1) << "an acknowledged batch is kept";
  // A different number in any of the other keys would mean that a batch was written in part.
  for (int k = 1; k < batchWidth; ++k)
    EXPECT_EQ(store->GetInt("group" + std::to_string(k), -1), last) << "group" << k;
  // Goes one past the last batch: its own key must be absent, or part of an unfinished batch would
  // have been kept.
  for (int i = 0; i <= last + 1; ++i)
    EXPECT_EQ(store->HasKey("batch" + std::to_string(i)), i <= last) << "batch " << i << " of " << last;
}

INSTANTIATE_TEST_SUITE_P(KillPoints, KilledBatchWriterTest, ::testing::Values(1, 23, 300));

// --- files that go away or cannot be written ---------------------------------------------------

struct RemovalCase {
  const char* name;
  std::vector<std::string> suffixes;  // "" is the database itself
};

void PrintTo(const RemovalCase& removal, std::ostream* out) { *out << removal.name; }

class FilesRemovedWhileRunningTest : public PreferenceStoreTest,
                                     public ::testing::WithParamInterface<RemovalCase> {};

TEST_P(FilesRemovedWhileRunningTest, AreNoticedOnceAndWrittenAgainFromTheRunsValues) {
  auto store = OpenCleanly();
  store->SetInt("GOLD", 120);
  store->SetString("DataLevel", R"({"displayLevel":3})");
  // On POSIX systems an open file can be removed and still be written through its handle, so the
  // store gets no error from this. It has to notice by itself that the name is gone.
  for (const std::string& suffix : GetParam().suffixes) ASSERT_TRUE(fs::remove(File().string() + suffix));

  // This write must bring back not just its own value but the earlier ones too, which the copy
  // below then shows.
  store->SetInt("NumLevel", 4);
  // Until now the values lived only in a log no folder holds; a kill would have taken them.
  auto killed = PreferenceStore::Open(CopyAsKilled(File(), temp.Path() / "killed"));
  EXPECT_EQ(killed->GetInt("GOLD"), 120);
  EXPECT_EQ(killed->GetString("DataLevel"), R"({"displayLevel":3})");
  EXPECT_EQ(killed->GetInt("NumLevel"), 4);

  // Takes the files away a second time to show that the store recovers again. The result is not
  // asserted, since one of the files may not be there.
  for (const std::string& suffix : GetParam().suffixes) fs::remove(File().string() + suffix);
  store->SetInt("NumNow", 2);
  EXPECT_TRUE(store->IsSaving());
  // Two removals, one warning: repeated trouble of this kind must not fill the log.
  ASSERT_EQ(log.Lines().size(), 1u) << "said once";
  EXPECT_EQ(log.Lines()[0].level, LogLevel::Warning);
  EXPECT_NE(log.Lines()[0].text.find(File().string()), std::string::npos) << log.Lines()[0].text;
  store.reset();
  auto reopened = PreferenceStore::Open(File());
  // GOLD, DataLevel, NumLevel and NumNow, so nothing was lost over either removal.
  EXPECT_EQ(reopened->All().size(), 4u);
  EXPECT_EQ(reopened->GetInt("NumNow"), 2);
}

INSTANTIATE_TEST_SUITE_P(Cases, FilesRemovedWhileRunningTest,
                         ::testing::Values(RemovalCase{"TheLog", {"-wal"}}, RemovalCase{"TheDatabase", {""}},
                                           RemovalCase{"Everything", {"", "-wal", "-shm"}}),
                         [](const auto& info) { return std::string(info.param.name); });

// Combines how the last run ended with what is locked. After a killed run the newest values may be
// in the log beside the file, so a store that cannot write must still read them from there.
struct ReadOnlyCase {
  const char* name;
  bool killedRun;     // the last run was killed and left its log beside the file
  bool folderLocked;  // else only the file is read-only
};

void PrintTo(const ReadOnlyCase& readOnly, std::ostream* out) { *out << readOnly.name; }

class ReadOnlyPreferencesTest : public PreferenceStoreTest,
                                public ::testing::WithParamInterface<ReadOnlyCase> {
 protected:
  // Gives the owner full rights on the folder again. This runs before the base fixture's members
  // are destroyed, and without it the temporary folder could not be emptied.
  ~ReadOnlyPreferencesTest() override {
    std::error_code ignored;
    fs::permissions(temp.Path(), fs::perms::owner_all, ignored);
  }
};

TEST_P(ReadOnlyPreferencesTest, TheSavedValuesArePlayedOnWithAndNothingIsSaved) {
  if (GetParam().killedRun) {
    // The child saves two values, confirms them with a single byte and then sleeps in pause()
    // until it is killed. Its store is therefore never closed and the log file stays behind.
    KillAfterAcknowledgements(1, [&](int acknowledgements) {
      auto store = PreferenceStore::Open(File());
      store->SetInt("GOLD", 340);
      store->SetString("DataLevel", R"({"displayLevel":5})");
      Acknowledge(acknowledgements);
      pause();
    });
    ASSERT_TRUE(fs::exists(File().string() + "-wal")) << "the killed run left its log";
  } else {
    auto store = OpenCleanly();
    store->SetInt("GOLD", 340);
    store->SetString("DataLevel", R"({"displayLevel":5})");
  }
  // Bytes and file names are recorded before anything is locked, to show at the end that the run
  // left no trace.
  const std::string bytes = ReadBytes(File());
  const std::vector<fs::path> filesBefore = FilesInFolder();
  for (const fs::path& name : filesBefore)
    fs::permissions(temp.Path() / name, fs::perms::owner_read | fs::perms::group_read);
  // Read and search rights without write: files in the folder can be opened, but none can be
  // created, renamed or removed.
  if (GetParam().folderLocked) fs::permissions(temp.Path(), fs::perms::owner_read | fs::perms::owner_exec);
  // Stays in force to the end of the test body, so the store is opened, used and closed under it.
  TestSupport::WithoutFileOverride asPlayer;
  // Where a file can be created in spite of the lock, the case cannot be set up, so it is skipped
  // and not failed.
  if (GetParam().folderLocked && TestSupport::WithoutFileOverride::CanCreateIn(temp.Path()))
    GTEST_SKIP() << "this file system lets the folder be written anyway";

  auto store = PreferenceStore::Open(File());
  EXPECT_FALSE(store->IsPersistent());
  EXPECT_FALSE(store->IsSaving());
  // Being unable to write is not damage: the store must keep the saved values and set nothing
  // aside.
  EXPECT_FALSE(store->StartedFresh());
  EXPECT_EQ(store->GetInt("GOLD"), 340);
  EXPECT_EQ(store->GetString("DataLevel"), R"({"displayLevel":5})");
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_EQ(log.Lines()[0].level, LogLevel::Error);
  EXPECT_NE(log.Lines()[0].text.find("nothing is saved"), std::string::npos) << log.Lines()[0].text;

  // The change is kept for this run in memory, while the comparison after closing shows that the
  // file did not get it.
  store->SetInt("GOLD", 400);
  EXPECT_EQ(store->GetInt("GOLD"), 400);
  store.reset();
  EXPECT_EQ(ReadBytes(File()), bytes);
  // The listing is compared only where the folder was locked; with a writable folder this test
  // makes no claim about files beside the database.
  if (GetParam().folderLocked) EXPECT_EQ(FilesInFolder(), filesBefore);
}

INSTANTIATE_TEST_SUITE_P(Cases, ReadOnlyPreferencesTest,
                         ::testing::Values(ReadOnlyCase{"FolderAfterACleanRun", false, true},
                                           ReadOnlyCase{"FolderAfterAKilledRun", true, true},
                                           ReadOnlyCase{"FileAfterACleanRun", false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// --- the data folder ---------------------------------------------------------------------------

class DataFolderTest : public ::testing::Test {
 protected:
  // Remembers both variables as they were, since the tests change the environment of the whole
  // process and later tests depend on it.
  DataFolderTest() : savedDataHome(Saved("XDG_DATA_HOME")), savedHome(Saved("HOME")) {}
  ~DataFolderTest() override {
    Engine::DataFolder::SetOverride({});
    Restore("XDG_DATA_HOME", savedDataHome);
    Restore("HOME", savedHome);
  }

  // Tells an unset variable from an empty one, so Restore can unset the first and write back the
  // second.
  static std::optional<std::string> Saved(const char* name) {
    const char* value = std::getenv(name);
    return value ? std::optional<std::string>(value) : std::nullopt;
  }
  static void Restore(const char* name, const std::optional<std::string>& value) {
    if (value) {
      setenv(name, value->c_str(), 1);
    } else {
      unsetenv(name);
    }
  }

  TemporaryFolder temp;
  std::optional<std::string> savedDataHome;
  std::optional<std::string> savedHome;
};

TEST_F(DataFolderTest, ChoosesOverrideThenDataHomeThenHomeAndCreatesIt) {
  // Each row names its inputs and the folder expected under the temporary one. An override beats
  // the data home, which beats HOME; a data home that is unset, empty or relative does not count.
  struct Case {
    const char* name;
    const char* overrideFolder;  // relative to the temporary folder; nullptr for none
    const char* dataHome;        // relative to the temporary folder unless it starts with '!'
    const char* expected;
  };
  const Case cases[] = {
      {"override wins", "custom/dir", "xdg", "custom/dir"},
      {"data home", nullptr, "xdg", "xdg/makeover"},
      {"unset data home", nullptr, nullptr, "home/.local/share/makeover"},
      {"empty data home", nullptr, "!", "home/.local/share/makeover"},
      {"relative data home is ignored", nullptr, "!relative/xdg", "home/.local/share/makeover"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Empties the folder between rows, so that the expected directory exists only if this row's
    // call created it.
    fs::remove_all(temp.Path());
    fs::create_directories(temp.Path());
    setenv("HOME", (temp.Path() / "home").c_str(), 1);
    if (!c.dataHome) {
      unsetenv("XDG_DATA_HOME");
    } else if (c.dataHome[0] == '!') {
      // The text after the '!' is used as it stands: "!" gives an empty value and "!relative/xdg"
      // a relative one. Other values are placed under the temporary folder and are therefore
      // absolute.
      setenv("XDG_DATA_HOME", c.dataHome + 1, 1);
    } else {
      setenv("XDG_DATA_HOME", (temp.Path() / c.dataHome).c_str(), 1);
    }
    // An empty path means no override and also removes the one set by the row before.
    Engine::DataFolder::SetOverride(c.overrideFolder ? temp.Path() / c.overrideFolder : fs::path());

    const fs::path expected = temp.Path() / c.expected;
    // Asks for the folder before checking that it exists, because Get is what creates it.
    EXPECT_EQ(Engine::DataFolder::Get(), expected);
    EXPECT_TRUE(fs::is_directory(expected));
    EXPECT_EQ(Engine::DataFolder::PreferencesFile(), expected / "prefs.sqlite");
  }
}

TEST_F(DataFolderTest, PreferencesLiveInTheOverriddenFolderAcrossRuns) {
  Engine::DataFolder::SetOverride(temp.Path() / "run");
  // The store is a temporary that closes at the end of the statement, so the last line opens the
  // file as a new run would.
  PreferenceStore::Open(Engine::DataFolder::PreferencesFile())->SetInt("coins", 77);
  EXPECT_TRUE(fs::exists(temp.Path() / "run" / "prefs.sqlite"));
  EXPECT_EQ(PreferenceStore::Open(Engine::DataFolder::PreferencesFile())->GetInt("coins"), 77);
}

}  // namespace
