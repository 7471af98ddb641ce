#include "tests/support/KillMoments.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <string>
#include <string_view>
#include <variant>

namespace TestSupport {

namespace {

namespace fs = std::filesystem;

KillMoments* recorder = nullptr;
sqlite3_vfs* plain = nullptr;

// A file of the plain file system, followed in memory by that file's own state.
struct WatchedFile {
  sqlite3_file base;
  sqlite3_file* inner;
  const char* name;  // SQLite keeps it valid until the file is closed
};

sqlite3_file* Inner(sqlite3_file* file) { return reinterpret_cast<WatchedFile*>(file)->inner; }

int Close(sqlite3_file* f) { return Inner(f)->pMethods->xClose(Inner(f)); }
int Read(sqlite3_file* f, void* buffer, int amount, sqlite3_int64 offset) {
  return Inner(f)->pMethods->xRead(Inner(f), buffer, amount, offset);
}
int Write(sqlite3_file* f, const void* buffer, int amount, sqlite3_int64 offset) {
  const int resultCode = Inner(f)->pMethods->xWrite(Inner(f), buffer, amount, offset);
  if (resultCode == SQLITE_OK && recorder) recorder->AfterWrite(reinterpret_cast<WatchedFile*>(f)->name);
  return resultCode;
}
int Truncate(sqlite3_file* f, sqlite3_int64 size) { return Inner(f)->pMethods->xTruncate(Inner(f), size); }
int Sync(sqlite3_file* f, int flags) { return Inner(f)->pMethods->xSync(Inner(f), flags); }
int FileSize(sqlite3_file* f, sqlite3_int64* size) { return Inner(f)->pMethods->xFileSize(Inner(f), size); }
int Lock(sqlite3_file* f, int level) { return Inner(f)->pMethods->xLock(Inner(f), level); }
int Unlock(sqlite3_file* f, int level) { return Inner(f)->pMethods->xUnlock(Inner(f), level); }
int CheckReservedLock(sqlite3_file* f, int* out) {
  return Inner(f)->pMethods->xCheckReservedLock(Inner(f), out);
}
int FileControl(sqlite3_file* f, int op, void* arg) {
  return Inner(f)->pMethods->xFileControl(Inner(f), op, arg);
}
int SectorSize(sqlite3_file* f) { return Inner(f)->pMethods->xSectorSize(Inner(f)); }
int DeviceCharacteristics(sqlite3_file* f) { return Inner(f)->pMethods->xDeviceCharacteristics(Inner(f)); }
int ShmMap(sqlite3_file* f, int page, int size, int extend, void volatile** out) {
  return Inner(f)->pMethods->xShmMap(Inner(f), page, size, extend, out);
}
int ShmLock(sqlite3_file* f, int offset, int n, int flags) {
  return Inner(f)->pMethods->xShmLock(Inner(f), offset, n, flags);
}
void ShmBarrier(sqlite3_file* f) { Inner(f)->pMethods->xShmBarrier(Inner(f)); }
int ShmUnmap(sqlite3_file* f, int deleteFlag) { return Inner(f)->pMethods->xShmUnmap(Inner(f), deleteFlag); }

// Version 2: the shared-memory calls the write-ahead log needs, no memory mapping.
const sqlite3_io_methods watchedMethods = {2,
                                           Close,
                                           Read,
                                           Write,
                                           Truncate,
                                           Sync,
                                           FileSize,
                                           Lock,
                                           Unlock,
                                           CheckReservedLock,
                                           FileControl,
                                           SectorSize,
                                           DeviceCharacteristics,
                                           ShmMap,
                                           ShmLock,
                                           ShmBarrier,
                                           ShmUnmap,
                                           nullptr,
                                           nullptr};

int Open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags) {
  auto* watched = reinterpret_cast<WatchedFile*>(file);
  watched->inner = reinterpret_cast<sqlite3_file*>(watched + 1);
  watched->name = name;
  const int resultCode = plain->xOpen(plain, name, watched->inner, flags, outFlags);
  file->pMethods = watched->inner->pMethods ? &watchedMethods : nullptr;
  return resultCode;
}

// Lives for the whole process: a connection opened through it may outlive the recorder.
sqlite3_vfs& WatchingVfs() {
  static sqlite3_vfs vfs = [] {
    plain = sqlite3_vfs_find(nullptr);
    sqlite3_vfs copy = *plain;
    copy.pNext = nullptr;
    copy.zName = "kill-moments";
    copy.szOsFile = static_cast<int>(sizeof(WatchedFile)) + plain->szOsFile;
    copy.xOpen = Open;
    return copy;
  }();
  return vfs;
}

}  // namespace

KillMoments::KillMoments(fs::path db, fs::path copiesFolder)
    : dbFile(std::move(db)), folder(std::move(copiesFolder)) {
  sqlite3_vfs& vfs = WatchingVfs();
  recorder = this;
  sqlite3_vfs_register(&vfs, 1);
}

KillMoments::~KillMoments() {
  recorder = nullptr;
  sqlite3_vfs_unregister(&WatchingVfs());
  sqlite3_vfs_register(plain, 1);
}

std::vector<std::string> KillMoments::FoundAfterEach() const {
  std::vector<std::string> found;
  for (const fs::path& copy : copies) found.push_back(StoreContents(*Engine::PreferenceStore::Open(copy)));
  return found;
}

std::string StoreContents(const Engine::PreferenceStore& store) {
  std::string text;
  for (const auto& entry : store.All())
    text += entry.key + "=" +
            std::visit([](const auto& value) { return ::testing::PrintToString(value); }, entry.value) + "\n";
  return text;
}

void KillMoments::AfterWrite(const char* fileName) {
  if (!recording || !fileName || std::string_view(fileName).rfind(dbFile.string(), 0) != 0) return;
  // Copying opens and closes the database, which drops this process's locks on it; with the
  // test's one connection nobody else is there to notice.
  const fs::path copy = folder / std::to_string(copies.size()) / dbFile.filename();
  fs::create_directories(copy.parent_path());
  for (const char* suffix : {"", "-wal"}) {
    const fs::path from = dbFile.string() + suffix;
    std::error_code ignored;
    if (fs::exists(from, ignored)) fs::copy_file(from, copy.string() + suffix, ignored);
  }
  copies.push_back(copy);
}

}  // namespace TestSupport
