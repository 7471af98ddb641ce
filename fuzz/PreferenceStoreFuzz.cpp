// The preference database as found on disk, bytes and all. Whatever the file holds, opening
// never fails: a damaged file is set aside exactly as found and the game starts fresh, and a
// store that says it saves does save.
#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/prefs/PreferenceStore.h"
#include "fuzz/FuzzSupport.h"
#include "fuzz/ScratchFile.h"

namespace {

namespace fs = std::filesystem;
using Engine::PreferenceStore;

constexpr std::string_view probeKey = "fuzz.probe";

std::string ReadAll(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// The file a damaged database was moved to, if any.
fs::path SetAsideFile(const fs::path& file) {
  const std::string prefix = file.filename().string() + ".damaged-";
  for (const auto& entry : fs::directory_iterator(file.parent_path())) {
    const std::string name = entry.path().filename().string();
    if (name.starts_with(prefix) && name.find("-wal") == std::string::npos &&
        name.find("-shm") == std::string::npos && name.find("-journal") == std::string::npos)
      return entry.path();
  }
  return {};
}

void CheckValuesReadable(const PreferenceStore& store) {
  for (const auto& entry : store.All()) {
    Fuzz::Check(static_cast<size_t>(entry.type) == entry.value.index(), "an entry's type names its value");
    Fuzz::Check(store.HasKey(entry.key), "every listed key is there");
  }
}

std::vector<std::pair<std::string, size_t>> KeysAndTypes(const PreferenceStore& store) {
  std::vector<std::pair<std::string, size_t>> keys;
  for (const auto& entry : store.All()) keys.emplace_back(entry.key, entry.value.index());
  return keys;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  Fuzz::SilenceLog();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const Fuzz::ScratchFile scratch("prefs.db", bytes);
  const fs::path& file = scratch.Path();
  auto store = PreferenceStore::Open(file);
  Fuzz::Check(store != nullptr, "opening always gives a store");
  CheckValuesReadable(*store);

  if (const fs::path aside = SetAsideFile(file); !aside.empty()) {
    Fuzz::Check(ReadAll(aside) == bytes, "a damaged file is kept exactly as found");
    Fuzz::Check(store->All().empty(), "after a damaged file the game starts fresh");
  }
  if (!store->IsPersistent()) return 0;

  const int probe = store->GetInt(probeKey, 0) == 7 ? 8 : 7;
  store->SetInt(probeKey, probe);
  const auto before = KeysAndTypes(*store);
  store.reset();
  auto reopened = PreferenceStore::Open(file);
  Fuzz::Check(reopened->IsPersistent() && reopened->LastIssue().empty(), "a saved file opens cleanly");
  Fuzz::Check(reopened->GetInt(probeKey, 0) == probe, "a value whose setter returned is kept");
  Fuzz::Check(KeysAndTypes(*reopened) == before, "every value survives a reopen");
  return 0;
}
