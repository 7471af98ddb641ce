#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "engine/prefs/PreferenceStore.h"

namespace TestSupport {

// Every moment at which a killed game could leave its preference file. While one lives, SQLite
// reaches files through it, and after each write to the database or its log the two are copied
// aside as they stand: opening a copy shows what the next launch would find had the game been
// killed right then. Make it before the store opens. Only one may live at a time.
class KillMoments {
 public:
  KillMoments(std::filesystem::path dbFile, std::filesystem::path folder);
  ~KillMoments();
  KillMoments(const KillMoments&) = delete;
  KillMoments& operator=(const KillMoments&) = delete;

  void Record(bool on) { recording = on; }
  // The copied databases, in the order of the writes.
  const std::vector<std::filesystem::path>& Copies() const { return copies; }
  // What the game would find at its next launch after each of those moments (StoreContents).
  std::vector<std::string> FoundAfterEach() const;

  void AfterWrite(const char* fileName);

 private:
  std::filesystem::path dbFile;
  std::filesystem::path folder;
  std::vector<std::filesystem::path> copies;
  bool recording = false;
};

// Every key and value of the store, one "key=value" a line.
std::string StoreContents(const Engine::PreferenceStore& store);

}  // namespace TestSupport
